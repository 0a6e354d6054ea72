// Handlers of character formatting, alignment and word wrap, editing and search.

#include "BoxText.h"
#include "CharacterFormat.h"
#include "CommandMap.h"
#include "EditCommands.h"
#include "FindDialog.h"
#include "KeyboardLayout.h"
#include "MainWindow.h"
#include "ParagraphAlignment.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace velmor {

namespace {

// A choice from the alignment button's drop-down: check it alone, remember it,
// restyle the button and run the button as a press on its main part would.
void chooseAlignment(MainWindow& form, const format::AlignmentChoice& choice)
{
    // The comparison is by address, so `choice` must be an element of AlignmentChoices itself; an
    // equal copy would leave every item unchecked.
    for (const format::AlignmentChoice& each : format::AlignmentChoices)
        form.item(QString::fromLatin1(each.item))->setChecked(&each == &choice);
    // Stored before the click at the end, because repeatAlignment reads this word to know which
    // alignment to apply.
    form.alignmentChoice = QString::fromLatin1(choice.word);
    QToolButton* button = form.toolButton(QStringLiteral("toolAlignment"));
    button->setIcon(tbImage(choice.image));
    // One hint serves two places: its short part is the tool tip, and its long part is the status
    // tip, which reaches showHint through MainWindow::event.
    const QString hint = format::alignButtonHint(choice);
    button->setToolTip(hintShortPart(hint));
    button->setStatusTip(hintLongPart(hint));
    button->click();
}

} // namespace

// Runs after commands_ is made, since it looks up items and uses the boxes, and before
// connectWindowExtras, which needs the findDialog created here.
void MainWindow::connectFormatCommands()
{
    // The boxes' change commands run at each change the user makes, typed or
    // picked from the list, and never at the program's own writes.
    const auto userChanges = [this](QComboBox* box, Handler handler) {
        // Qt's inline completion would show "72" for a typed "7" while the
        // selection took 7, and Enter would then apply 72: the box keeps
        // exactly what was typed, which is what the selection takes.
        box->setCompleter(nullptr);
        // textEdited stays silent when the program sets the text, and textActivated fires only on
        // a pick by the user. That keeps followSelection, which writes to both boxes, from
        // applying the shown font back to the selection.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, box, handler] { runCommand(handler); });
        connect(box, &QComboBox::textActivated, this,
                [this, box, handler] { runCommand(handler); });
    };
    userChanges(fontNameBox, &MainWindow::applyFontName);
    userChanges(fontSizeBox, &MainWindow::applyFontSize);
    connect(textColourButton, &QPushButton::clicked, this,
            [this] { runCommand(&MainWindow::chooseTextColour); });
    connect(&editor(), &EditorSurface::selectionChanged, this,
            [this] { runCommand(&MainWindow::followSelection); });

    // Redo starts disabled and then follows the editor's signal directly, without runCommand, as
    // only the item's state changes.
    QAction* redo = item(QStringLiteral("editRedo"));
    redo->setEnabled(false);
    connect(&editor(), &EditorSurface::redoAvailable, redo, &QAction::setEnabled);

    item(QStringLiteral("formatWordWrap"))->setChecked(editor().wordWrap());

    // The window is the parent and deletes the dialog. Only the find signal is wired here; the
    // replace signals are wired in connectWindowExtras.
    findDialog = new format::FindDialog(this);
    connect(findDialog, &format::FindDialog::find, this,
            [this] { runCommand(&MainWindow::findNext); });
}

// --- character formatting ---------------------------------------------------

void MainWindow::toggleBold()
{
    format::toggleStyle(editor(), fsBold);
}

void MainWindow::toggleItalic()
{
    format::toggleStyle(editor(), fsItalic);
}

void MainWindow::toggleUnderline()
{
    format::toggleStyle(editor(), fsUnderline);
}

void MainWindow::toggleStrikeOut()
{
    format::toggleStyle(editor(), fsStrikeOut);
}

void MainWindow::clearStyle()
{
    format::clearStyle(editor());
}

// Runs at each keystroke, so it also receives unfinished names: typing "Arial" passes "A", then
// "Ar", and so on.
void MainWindow::applyFontName()
{
    editor().setSelFontName(fontNameBox->currentText());
}

void MainWindow::applyFontSize()
{
    // The text goes on unparsed, and unfinished sizes come through as well: typing 12 passes "1"
    // first and then "12".
    format::setSizeFromText(editor(), fontSizeBox->currentText());
}

void MainWindow::increaseFontSize()
{
    format::stepSize(editor(), +1);
}

void MainWindow::decreaseFontSize()
{
    format::stepSize(editor(), -1);
}

// A Handler takes no arguments, so each quick font needs a handler of its own. The index ties the
// command to a place in QuickFonts, and reordering that array changes what the commands apply.
void MainWindow::applyQuickFont1()
{
    format::applyQuickFont(editor(), format::QuickFonts[0]);
}

void MainWindow::applyQuickFont2()
{
    format::applyQuickFont(editor(), format::QuickFonts[1]);
}

void MainWindow::applyQuickFont3()
{
    format::applyQuickFont(editor(), format::QuickFonts[2]);
}

void MainWindow::showFontDialog()
{
    format::applyFontDialog(editor(), dialogs(), this);
}

void MainWindow::chooseTextColour()
{
    // The current colour goes in as the dialog's starting point and the result replaces it;
    // followSelection overwrites it again when the selection changes.
    textColour = format::applyColourDialog(editor(), dialogs(), this, textColour);
}

void MainWindow::followSelection()
{
    // The strike-out button is left alone, and so are the alignment check marks.
    const format::SelectionAttributes selection = format::readSelectionAttributes(editor());
    // setDown changes only the look of a button and emits no click, so showing the selection's
    // style does not toggle it.
    toolButton(QStringLiteral("toolBold"))->setDown(selection.bold);
    toolButton(QStringLiteral("toolItalic"))->setDown(selection.italic);
    toolButton(QStringLiteral("toolUnderline"))->setDown(selection.underline);
    showInBox(fontNameBox, selection.name);
    showInBox(fontSizeBox, QString::number(selection.size));
    textColour = selection.colour;
}

// --- alignment and word wrap ------------------------------------------------

void MainWindow::alignLeftFromMenu()
{
    alignFromMenu(item(QStringLiteral("formatAlignLeft")));
}

void MainWindow::alignRightFromMenu()
{
    alignFromMenu(item(QStringLiteral("formatAlignRight")));
}

void MainWindow::alignCenterFromMenu()
{
    alignFromMenu(item(QStringLiteral("formatAlignCenter")));
}

void MainWindow::alignJustifyFromMenu()
{
    alignFromMenu(item(QStringLiteral("formatAlignJustify")));
}

// `chosen` must be one of the four items below. The alignment is derived from their check marks,
// so the marks are set before it is worked out.
void MainWindow::alignFromMenu(QAction* chosen)
{
    QAction* left = item(QStringLiteral("formatAlignLeft"));
    QAction* right = item(QStringLiteral("formatAlignRight"));
    QAction* center = item(QStringLiteral("formatAlignCenter"));
    QAction* justify = item(QStringLiteral("formatAlignJustify"));
    // A checkable item flips its own mark when picked, so picking the checked one again would
    // leave it unchecked. Clearing all four and then checking the chosen one gives the same result
    // either way, and setChecked triggers no command.
    for (QAction* each : {left, right, center, justify})
        each->setChecked(false);
    chosen->setChecked(true);
    // Justify is handled apart because alignmentOfMenuChecks takes only the other three marks,
    // which are all false in this case.
    if (chosen == justify) {
        editor().setParagraphAlignment(Alignment::Justify);
        return;
    }
    // For the right item the marks passed are false, true, false. Without a resulting value the
    // paragraph keeps its alignment.
    if (const auto alignment = format::alignmentOfMenuChecks(left->isChecked(), right->isChecked(),
                                                             center->isChecked()))
        editor().setParagraphAlignment(*alignment);
}

// The button's three choices go through chooseAlignment and so change what the button repeats;
// alignFromMenu leaves alignmentChoice and the button as they are.
void MainWindow::alignLeft()
{
    chooseAlignment(*this, format::AlignmentChoices[0]);
}

void MainWindow::alignCenter()
{
    chooseAlignment(*this, format::AlignmentChoices[1]);
}

void MainWindow::alignRight()
{
    chooseAlignment(*this, format::AlignmentChoices[2]);
}

void MainWindow::repeatAlignment()
{
    // When the remembered word yields no alignment, the press does nothing.
    if (const auto alignment = format::alignmentOfChoice(alignmentChoice))
        editor().setParagraphAlignment(*alignment);
}

void MainWindow::toggleWordWrap()
{
    editor().setWordWrap(!editor().wordWrap());
    // The mark is read back from the editor, so it shows the wrap actually in force whatever state
    // the item had.
    item(QStringLiteral("formatWordWrap"))->setChecked(editor().wordWrap());
}

// --- editing and search -----------------------------------------------------

void MainWindow::undo()
{
    // Until handleAllocated is true, the command silently does nothing.
    if (editor().handleAllocated())
        editor().undo();
}

void MainWindow::redo()
{
    editor().redo();
}

// For shortcuts that commands_ owns, eventFilter stops the editor from claiming the key, so the
// key reaches the window's command instead of the control's built-in one.
void MainWindow::cut()
{
    editor().cutToClipboard();
}

void MainWindow::copy()
{
    editor().copyToClipboard();
}

void MainWindow::paste()
{
    editor().pasteFromClipboard();
}

void MainWindow::selectAll()
{
    editor().selectAll();
}

void MainWindow::deleteLine()
{
    format::deleteCaretLine(editor());
}

void MainWindow::switchKeyboardLayout()
{
    activateNextKeyboardLayout();
}

} // namespace velmor
