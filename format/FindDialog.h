#pragma once
// The modeless find dialog: a search text and a find-next button. The search
// always runs forward with letter case significant and without the whole-word
// rule, so the dialog offers none of those choices.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace velmor::format {

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    // The longest search text the dialog keeps.
    static constexpr int MaxFindText = 255;

    explicit FindDialog(QWidget* parent = nullptr);

    QString findText() const;
    void setFindText(const QString& text);
    QLineEdit* findTextBox() const { return text_; }
    QPushButton* findNextButton() const { return findNext_; }

    // Shows the dialog without making it modal, or brings it to the front when
    // it is open already. The search text stays from one showing to the next.
    void execute();

signals:
    // At each press of the find-next button.
    void find();

private:
    QLineEdit* text_;
    QPushButton* findNext_;
};

} // namespace velmor::format
