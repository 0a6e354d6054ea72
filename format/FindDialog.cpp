/*
 * One modeless dialog serves both finding and replacing: showAs() switches the replace parts on or
 * off, sizes and places the dialog if it was closed, then gives the search text the focus. The
 * code here does no searching; it passes button clicks on and offers the texts and options to be
 * read, while showMessage() puts an outcome under the fields. Closing only hides the dialog, so
 * its texts and options are there at the next opening.
 */
#include "FindDialog.h"

#include "DialogPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmor::format {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Найти"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("&Что:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindText"));
    // The limit holds for setFindText() too: QLineEdit cuts a longer text to it.
    text_->setMaxLength(MaxFindText);
    text_->setMinimumWidth(220);
    label->setBuddy(text_);

    replaceLabel_ = new QLabel(QStringLiteral("За&менить на:"), this);
    replaceText_ = new QLineEdit(this);
    replaceText_->setObjectName(QStringLiteral("ReplaceText"));
    replaceText_->setMaxLength(MaxFindText);
    replaceLabel_->setBuddy(replaceText_);

    matchCase_ = new QCheckBox(QStringLiteral("&Учитывать регистр"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    matchCase_->setChecked(true);
    wrapAround_ = new QCheckBox(QStringLiteral("Искать с &начала, дойдя до конца"), this);
    wrapAround_->setObjectName(QStringLiteral("WrapAround"));

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // Buttons of the action role neither accept nor reject the dialog, so it stays open from one
    // search to the next.
    findNext_ = buttons->addButton(QStringLiteral("Найти &далее"), QDialogButtonBox::ActionRole);
    findNext_->setObjectName(QStringLiteral("FindNext"));
    findNext_->setDefault(true);
    replace_ = buttons->addButton(QStringLiteral("&Заменить"), QDialogButtonBox::ActionRole);
    replace_->setObjectName(QStringLiteral("Replace"));
    replaceAll_ = buttons->addButton(QStringLiteral("Заменить &все"), QDialogButtonBox::ActionRole);
    replaceAll_->setObjectName(QStringLiteral("ReplaceAll"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(text_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replaceText_, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(matchCase_);
    left->addWidget(wrapAround_);
    left->addWidget(message_);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buttons);

    // Nothing to search for, nothing to find.
    const auto enable = [this] {
        const bool any = !text_->text().isEmpty();
        for (QPushButton* button : {findNext_, replace_, replaceAll_})
            button->setEnabled(any);
    };
    // Called once by hand, as the empty field has sent no textChanged yet.
    enable();
    // The message spoke of the former text, so any change of the text, typed or set by code,
    // clears it.
    connect(text_, &QLineEdit::textChanged, this, [this, enable] {
        enable();
        message_->clear();
    });
    connect(findNext_, &QPushButton::clicked, this, &FindDialog::find);
    connect(replace_, &QPushButton::clicked, this, &FindDialog::replace);
    connect(replaceAll_, &QPushButton::clicked, this, &FindDialog::replaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Starts as a find dialog, so that replacing() has a definite answer before the first opening.
    setReplacing(false);
}

QString FindDialog::findText() const
{
    return text_->text();
}

void FindDialog::setFindText(const QString& text)
{
    text_->setText(text);
}

QString FindDialog::replaceText() const
{
    return replaceText_->text();
}

SearchOptions FindDialog::options() const
{
    return {.matchCase = matchCase_->isChecked(), .wrapAround = wrapAround_->isChecked()};
}

bool FindDialog::replacing() const
{
    // isHidden() tells whether the field itself was hidden, so the answer holds while the dialog
    // is closed; isVisible() would then be false in either mode.
    return !replaceText_->isHidden();
}

void FindDialog::showMessage(const QString& message)
{
    message_->setText(message);
}

QString FindDialog::message() const
{
    return message_->text();
}

void FindDialog::execute()
{
    showAs(false);
}

void FindDialog::executeReplace()
{
    showAs(true);
}

// Hidden parts take no room in the layout, so this comes before adjustSize() in showAs().
void FindDialog::setReplacing(bool replacing)
{
    setWindowTitle(replacing ? QStringLiteral("Заменить") : QStringLiteral("Найти"));
    const std::initializer_list<QWidget*> parts = {replaceLabel_, replaceText_, replace_,
                                                   replaceAll_};
    for (QWidget* part : parts)
        part->setVisible(replacing);
}

void FindDialog::showAs(bool replacing)
{
    setReplacing(replacing);
    // A dialog already open keeps its place and message when it changes between finding and
    // replacing. For a closed one the size must be settled first, since the placing reckons with
    // it.
    if (!isVisible()) {
        message_->clear();
        adjustSize();
        if (!placed_)
            placeBesideTextArea();
    }
    // show() does nothing for a dialog already open; the next two calls bring it forward from
    // behind other windows.
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
    // With the old text selected, typing replaces it at once.
    text_->selectAll();
}

void FindDialog::placeBesideTextArea()
{
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    // Returning here leaves `placed_` false, so the next opening from hidden tries again. Once
    // placed, the dialog reopens where the user left it.
    if (!textArea_ || !window || !window->isVisible())
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area(textArea_->mapToGlobal(QPoint(0, 0)), textArea_->size());
    // Before its first showing the frame is not known yet; the window's own
    // frame is the best guess of what the window manager adds.
    const QSize frame = frameSize() + (window->frameGeometry().size() - window->size());
    // For example, a window of 800 by 600 with a frame of 816 by 639 adds 16 by 39, so a dialog of
    // 400 by 200 is placed as 416 by 239. move() takes the frame's corner, which is what
    // placeBeside() returns.
    move(placeBeside(window->frameGeometry(), area, frame, screen->availableGeometry()));
    placed_ = true;
}

// Telling of visibility from the events covers every way of opening and closing, be it execute(),
// the close button or Escape.
void FindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    emit visibilityChanged(true);
}

void FindDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit visibilityChanged(false);
}

} // namespace velmor::format
