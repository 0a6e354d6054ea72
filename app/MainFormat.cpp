// Handlers of character formatting, alignment and word wrap, editing and search.

#include "BoxText.h"
#include "CharacterFormat.h"
#include "CommandMap.h"
#include "EditCommands.h"
#include "FindDialog.h"
#include "KeyboardLayout.h"
#include "Main.h"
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
void chooseAlignment(TMainForm& form, const format::AlignmentChoice& choice)
{
    for (const format::AlignmentChoice& each : format::AlignmentChoices)
        form.item(QString::fromLatin1(each.item))->setChecked(&each == &choice);
    form.AlignChoice = QString::fromLatin1(choice.word);
    QToolButton* button = form.toolButton(QStringLiteral("ToolButton9"));
    button->setIcon(tbImage(choice.image));
    const QString hint = format::alignButtonHint(choice);
    button->setToolTip(hintShortPart(hint));
    button->setStatusTip(hintLongPart(hint));
    button->click();
}

} // namespace

void TMainForm::connectFormatCommands()
{
    // The boxes' change commands run at each change the user makes, typed or
    // picked from the list, and never at the program's own writes.
    const auto userChanges = [this](QComboBox* box, Handler handler) {
        // Qt's inline completion would show "72" for a typed "7" while the
        // selection took 7, and Enter would then apply 72: the box keeps
        // exactly what was typed, which is what the selection takes.
        box->setCompleter(nullptr);
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, box, handler] { runCommand(handler, box); });
        connect(box, &QComboBox::textActivated, this,
                [this, box, handler] { runCommand(handler, box); });
    };
    userChanges(ComboBox1, &TMainForm::ComboBox1Change);
    userChanges(ComboBoxFSize, &TMainForm::ComboBoxFSizeChange);
    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(&TMainForm::Button1Click, Button1); });
    connect(&RichEdit1(), &EditorSurface::selectionChanged, this,
            [this] { runCommand(&TMainForm::RichEdit1SelectionChange, RichEdit1().control()); });

    QAction* redo = item(QStringLiteral("N16"));
    redo->setEnabled(false);
    connect(&RichEdit1(), &EditorSurface::redoAvailable, redo, &QAction::setEnabled);

    item(QStringLiteral("WorldWrap1"))->setChecked(RichEdit1().wordWrap());

    FindDialog1 = new format::FindDialog(this);
    connect(FindDialog1, &format::FindDialog::find, this,
            [this] { runCommand(&TMainForm::FindDialog1Find, FindDialog1); });
}

// --- character formatting ---------------------------------------------------

void TMainForm::MboldClick(QObject*)
{
    format::toggleStyle(RichEdit1(), fsBold);
}

void TMainForm::MItalicClick(QObject*)
{
    format::toggleStyle(RichEdit1(), fsItalic);
}

void TMainForm::MUnderLClick(QObject*)
{
    format::toggleStyle(RichEdit1(), fsUnderline);
}

void TMainForm::MStrOutClick(QObject*)
{
    format::toggleStyle(RichEdit1(), fsStrikeOut);
}

void TMainForm::MClearStyleClick(QObject*)
{
    format::clearStyle(RichEdit1());
}

void TMainForm::ComboBox1Change(QObject*)
{
    RichEdit1().setSelFontName(ComboBox1->currentText());
}

void TMainForm::ComboBoxFSizeChange(QObject*)
{
    format::setSizeFromText(RichEdit1(), ComboBoxFSize->currentText());
}

void TMainForm::IncFSizeClick(QObject*)
{
    format::stepSize(RichEdit1(), +1);
}

void TMainForm::DecFSizeClick(QObject*)
{
    format::stepSize(RichEdit1(), -1);
}

void TMainForm::MFS1Click(QObject*)
{
    format::applyQuickFont(RichEdit1(), format::QuickFonts[0]);
}

void TMainForm::MFS2Click(QObject*)
{
    format::applyQuickFont(RichEdit1(), format::QuickFonts[1]);
}

void TMainForm::MFS3Click(QObject*)
{
    format::applyQuickFont(RichEdit1(), format::QuickFonts[2]);
}

void TMainForm::N6Click(QObject*)
{
    format::applyFontDialog(RichEdit1(), dialogs(), this);
}

void TMainForm::Button1Click(QObject*)
{
    ColorDialog1 = format::applyColourDialog(RichEdit1(), dialogs(), this, ColorDialog1);
}

void TMainForm::RichEdit1SelectionChange(QObject*)
{
    // The strike-out button is left alone, and so are the alignment check marks.
    const format::SelectionAttributes selection = format::readSelectionAttributes(RichEdit1());
    toolButton(QStringLiteral("tbBOLD"))->setDown(selection.bold);
    toolButton(QStringLiteral("tbITAL"))->setDown(selection.italic);
    toolButton(QStringLiteral("tbUND"))->setDown(selection.underline);
    showInBox(ComboBox1, selection.name);
    showInBox(ComboBoxFSize, QString::number(selection.size));
    ColorDialog1 = selection.colour;
}

// --- alignment and word wrap ------------------------------------------------

void TMainForm::AlignSel(QObject* Sender)
{
    QAction* left = item(QStringLiteral("Left1"));
    QAction* right = item(QStringLiteral("Right1"));
    QAction* center = item(QStringLiteral("Center1"));
    for (QAction* each : {left, right, center})
        each->setChecked(false);
    if (auto* chosen = qobject_cast<QAction*>(Sender))
        chosen->setChecked(true);
    if (const auto alignment = format::alignmentOfMenuChecks(left->isChecked(), right->isChecked(),
                                                             center->isChecked()))
        RichEdit1().setParagraphAlignment(*alignment);
}

void TMainForm::ML1Click(QObject*)
{
    chooseAlignment(*this, format::AlignmentChoices[0]);
}

void TMainForm::MC1Click(QObject*)
{
    chooseAlignment(*this, format::AlignmentChoices[1]);
}

void TMainForm::MR1Click(QObject*)
{
    chooseAlignment(*this, format::AlignmentChoices[2]);
}

void TMainForm::ToolButton9Click(QObject*)
{
    if (const auto alignment = format::alignmentOfChoice(AlignChoice))
        RichEdit1().setParagraphAlignment(*alignment);
}

void TMainForm::WorldWrap1Click(QObject*)
{
    RichEdit1().setWordWrap(!RichEdit1().wordWrap());
    item(QStringLiteral("WorldWrap1"))->setChecked(RichEdit1().wordWrap());
}

// --- editing and search -----------------------------------------------------

void TMainForm::EditUndo(QObject*)
{
    if (RichEdit1().handleAllocated())
        RichEdit1().undo();
}

void TMainForm::EditRedo(QObject*)
{
    RichEdit1().redo();
}

void TMainForm::EditCut(QObject*)
{
    RichEdit1().cutToClipboard();
}

void TMainForm::EditCopy(QObject*)
{
    RichEdit1().copyToClipboard();
}

void TMainForm::EditPaste(QObject*)
{
    RichEdit1().pasteFromClipboard();
}

void TMainForm::EditSAClick(QObject*)
{
    RichEdit1().selectAll();
}

void TMainForm::EditDelStringClick(QObject*)
{
    format::deleteCaretLine(RichEdit1());
}

void TMainForm::tbLAYOUTClick(QObject*)
{
    activateNextKeyboardLayout();
}

void TMainForm::N7Click(QObject*)
{
    FindDialog1->execute();
}

void TMainForm::FindDialog1Find(QObject*)
{
    // A found text shows as selected only while the editor's window is active.
    if (format::findNext(RichEdit1(), FindDialog1->findText()))
        activateWindow();
}

} // namespace velmor
