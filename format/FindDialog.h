#pragma once
// The modeless find dialog, which is also the replace dialog: a search text,
// find-next, and the choices of letter case and of going on from the start
// once the end is reached. In its replace form it adds the replacement text,
// replace and replace all. The keyboard focus stays in it while it works, so
// Enter finds the next occurrence again instead of typing into the text.

#include "TextSearch.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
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
    QString replaceText() const;
    // Letter case (counts by default) and wrapping (off by default), forward.
    SearchOptions options() const;

    QLineEdit* findTextBox() const { return text_; }
    QLineEdit* replaceTextBox() const { return replaceText_; }
    QCheckBox* matchCaseBox() const { return matchCase_; }
    QCheckBox* wrapAroundBox() const { return wrapAround_; }
    QPushButton* findNextButton() const { return findNext_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* replaceAllButton() const { return replaceAll_; }

    // The text area the dialog must not cover when it opens (its window beside it).
    void setTextArea(QWidget* textArea) { textArea_ = textArea; }

    // Shows the dialog without making it modal as the find dialog, or as the
    // replace dialog, or brings it to the front when it is open already. The
    // texts and choices stay from one showing to the next.
    void execute();
    void executeReplace();
    bool replacing() const;

    // A line under the boxes: what the last search found or did not find.
    void showMessage(const QString& message);
    QString message() const;

signals:
    // At each press of find-next (or Enter), replace and replace all.
    void find();
    void replace();
    void replaceAll();
    // Shown or hidden.
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setReplacing(bool replacing);
    void showAs(bool replacing);
    void placeBesideTextArea();

    QLineEdit* text_;
    QLabel* replaceLabel_;
    QLineEdit* replaceText_;
    QCheckBox* matchCase_;
    QCheckBox* wrapAround_;
    QLabel* message_;
    QPushButton* findNext_;
    QPushButton* replace_;
    QPushButton* replaceAll_;
    QPointer<QWidget> textArea_;
    bool placed_ = false;
};

} // namespace velmor::format
