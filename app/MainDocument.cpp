// Handlers of the document commands: new, open, save, plain-text save,
// print, exit, the close question and the autosave.

#include "DocumentCommands.h"
#include "Guard.h"
#include "Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QPrinter>

namespace velmor {

void TMainForm::FileNew(QObject*)
{
    RichEdit1().clear();
    if (item(QStringLiteral("MAVD"))->isChecked())
        RichEdit1().lines().add(document::newDocumentStamp());
    Untitled = true;
    setWindowTitle(document::newFileCaption());
}

void TMainForm::FileNewBufClick(QObject*)
{
    RichEdit1().clear();
    item(QStringLiteral("EditPasteItem"))->trigger();
    // Like New, the pasted document has no file of its own yet.
    Untitled = true;
    setWindowTitle(QString::fromUtf8(document::ClipboardCaption));
}

void TMainForm::FileOpen(QObject*)
{
    if (!dialogs().openFile(this, OpenDialog))
        return;
    openDocument(OpenDialog.fileName);
}

void TMainForm::openDocument(const QString& name)
{
    OpenDialog.fileName = name;
    const LoadedFile loaded = RichEdit1().lines().loadFromFile(name);
    // Save and the autosave write RTF over their target without asking, so a
    // plain-text file, or RTF holding what the editor drops, must not become it:
    // the save dialog then offers the name and the user decides.
    Untitled = !loaded.keptWhole();
    SaveDialog.fileName = name;
    setWindowTitle(document::fileCaption(name));
    if (const QString notice = document::partialLoadNotice(loaded); !notice.isEmpty())
        dialogs().inform(this, notice);
}

void TMainForm::FileSave(QObject*)
{
    if (Untitled) {
        item(QStringLiteral("FileSaveAsItem"))->trigger();
        return;
    }
    RichEdit1().lines().saveToFile(SaveDialog.fileName);
    setWindowTitle(document::fileCaption(SaveDialog.fileName));
    Modified = false;
}

void TMainForm::FileSaveAs(QObject*)
{
    // The dialog works on a copy, so that a write that fails leaves the save target alone.
    FileDialogState chosen = SaveDialog;
    if (!dialogs().saveFile(this, chosen))
        return;
    RichEdit1().lines().saveToFile(chosen.fileName);
    SaveDialog = chosen;
    setWindowTitle(document::fileCaption(chosen.fileName));
    Untitled = false;
    Modified = false;
}

void TMainForm::FileDirectSaveClick(QObject*)
{
    if (dialogs().ask(this, document::plainTextSaveQuestion()) != Answer::Yes)
        return;
    // The plain-text file never becomes the save target: Save would write RTF over it.
    FileDialogState chosen = SaveDialog;
    if (!dialogs().saveFile(this, chosen))
        return;
    if (!document::savePlainText(chosen.fileName, RichEdit1().text()))
        dialogs().ask(this, document::cannotSaveMessage());
}

void TMainForm::FileRefreshClick(QObject*)
{
    RichEdit1().refresh();
}

void TMainForm::FilePrint(QObject*)
{
    if (dialogs().print(this, printer()))
        RichEdit1().print(printer(), QString::fromUtf8(document::PrintJobTitle));
}

void TMainForm::FilePrintSetup(QObject*)
{
    dialogs().printSetup(this, printer());
}

void TMainForm::FileExit(QObject*)
{
    close();
}

void TMainForm::FormCloseQuery(QObject*, bool& CanClose)
{
    if (!Modified)
        return;
    switch (dialogs().ask(this, document::unsavedChangesQuestion())) {
    case Answer::No:
        return;
    case Answer::Yes:
        item(QStringLiteral("FileSaveItem"))->trigger();
        // Save reports its own failure; a failed or cancelled save leaves the text
        // modified, and then the window must stay, or the text would be lost.
        CanClose = !Modified;
        break;
    default:
        CanClose = false;
        break;
    }
    if (!CanClose)
        RichEdit1().setFocus();
}

void TMainForm::TimerSaveTimer(QObject*)
{
    if (Untitled)
        return;
    RichEdit1().lines().saveToFile(SaveDialog.fileName);
    setWindowTitle(document::fileCaption(SaveDialog.fileName));
}

// --- the window's side of the document commands ----------------------------

QPrinter& TMainForm::printer()
{
    if (!printer_)
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (guarded(this, [&] { FormCloseQuery(this, canClose); }) && canClose)
        event->accept();
    else
        event->ignore();
}

} // namespace velmor
