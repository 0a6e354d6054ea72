#pragma once
// The About box. It lives from start-up to the end and only hides between showings;
// its product name keeps cycling through six colours once a second all the while, so each
// showing begins at whatever colour the cycle has reached.

#include <QDialog>
#include <QIcon>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace velmor {

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // A null icon means the application's window icon.
    explicit AboutBox(const QIcon& icon = QIcon(), QWidget* parent = nullptr);

    // The menu command's modal showing.
    int showModal();
    // Switching on a timer that is already on leaves its count alone; switching on an idle one
    // starts a fresh one-second wait.
    void setColourCycleEnabled(bool enabled);
    bool colourCycleEnabled() const;

    // Index of the next colour of the cycle, 0 to 5.
    int colourStep() const { return aboutColourStep_; }

    // The handlers.
    void resetColourCycle();
    void nextColour();
    void closeBox();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(const QIcon& icon);

    int aboutColourStep_ = 0;

    QFrame* panel_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* productNameLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* copyrightLabel_ = nullptr;
    QLabel* commentsLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QTimer* colourTimer_ = nullptr;
};

} // namespace velmor
