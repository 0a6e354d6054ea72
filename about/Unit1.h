#pragma once
// The About box AboutBox. It lives from start-up to the end and only hides between showings;
// its product name keeps cycling through six colours once a second all the while, so each
// showing begins at whatever colour the cycle has reached.

#include <QDialog>
#include <QIcon>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace velmor {

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // A null icon means the application's window icon.
    explicit TAboutBox(const QIcon& icon = QIcon(), QWidget* parent = nullptr);

    // The menu command's modal showing.
    int ShowModal();
    // Switching on a timer that is already on leaves its count alone; switching on an idle one
    // starts a fresh one-second wait.
    void SetTimerCOLEnabled(bool enabled);
    bool TimerCOLEnabled() const;

    // Index of the next colour of the cycle, 0 to 5.
    int AboutColourStep() const { return aboutColourStep_; }

    // The handlers.
    void FormCreate();
    void TimerCOLTimer();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(const QIcon& icon);

    int aboutColourStep_ = 0;

    QFrame* Panel1 = nullptr;
    QLabel* Icon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* TimerCOL = nullptr;
};

} // namespace velmor
