// Handlers of the document commands: new, open, save, plain-text save,
// print, exit, the close question and the autosave.

#include "DocumentCommands.h"
#include "Guard.h"
#include "LongWork.h"
#include "MainWindow.h"
#include "StatusLine.h"

#include <QAction>
#include <QCloseEvent>
#include <QPrinter>

namespace velmor {

void MainWindow::newDocument()
{
    editor().clear();
    if (item(QStringLiteral("textDateStampOnNew"))->isChecked())
        editor().lines().add(document::newDocumentStamp());
    untitled = true;
    setWindowTitle(document::newFileCaption());
}

void MainWindow::newDocumentFromClipboard()
{
    editor().clear();
    item(QStringLiteral("editPaste"))->trigger();
    // Like New, the pasted document has no file of its own yet.
    untitled = true;
    setWindowTitle(QString::fromUtf8(document::ClipboardCaption));
}

void MainWindow::open()
{
    if (!dialogs().openFile(this, openDialog))
        return;
    openDocument(openDialog.fileName);
}

void MainWindow::openDocument(const QString& name)
{
    openDialog.fileName = name;
    LoadedFile loaded;
    try {
        LongWork work(*statusLine, QStringLiteral("Открывается файл"));
        loaded = editor().lines().loadFromFile(name, [&](int percent) { work.step(percent); });
    } catch (const WorkCancelled&) {
        // The document the user had stays, as it was.
        statusLine->setSimplePanel(true);
        statusLine->setSimpleText(QStringLiteral("Открытие файла отменено"));
        return;
    }
    // Save and the autosave write RTF over their target without asking, so a
    // plain-text file, or RTF holding what the editor drops, must not become it:
    // the save dialog then offers the name and the user decides.
    untitled = !loaded.keptWhole();
    saveDialog.fileName = name;
    setWindowTitle(document::fileCaption(name));
    if (const QString notice = document::partialLoadNotice(loaded); !notice.isEmpty())
        dialogs().inform(this, notice);
}

void MainWindow::save()
{
    if (untitled) {
        item(QStringLiteral("fileSaveAs"))->trigger();
        return;
    }
    editor().lines().saveToFile(saveDialog.fileName);
    setWindowTitle(document::fileCaption(saveDialog.fileName));
    modified = false;
}

void MainWindow::saveAs()
{
    // The dialog works on a copy, so that a write that fails leaves the save target alone.
    FileDialogState chosen = saveDialog;
    if (!dialogs().saveFile(this, chosen))
        return;
    editor().lines().saveToFile(chosen.fileName);
    saveDialog = chosen;
    setWindowTitle(document::fileCaption(chosen.fileName));
    untitled = false;
    modified = false;
}

void MainWindow::savePlainText()
{
    if (dialogs().ask(this, document::plainTextSaveQuestion()) != Answer::Yes)
        return;
    // The plain-text file never becomes the save target: Save would write RTF over it.
    FileDialogState chosen = saveDialog;
    if (!dialogs().saveFile(this, chosen))
        return;
    if (!document::savePlainText(chosen.fileName, editor().text()))
        dialogs().ask(this, document::cannotSaveMessage());
}

void MainWindow::refresh()
{
    editor().refresh();
}

void MainWindow::print()
{
    if (dialogs().print(this, printer()))
        editor().print(printer(), QString::fromUtf8(document::PrintJobTitle));
}

void MainWindow::printSetup()
{
    dialogs().printSetup(this, printer());
}

void MainWindow::exit()
{
    close();
}

void MainWindow::mayClose(bool& canClose)
{
    if (!modified)
        return;
    switch (dialogs().ask(this, document::unsavedChangesQuestion())) {
    case Answer::No:
        return;
    case Answer::Yes:
        item(QStringLiteral("fileSave"))->trigger();
        // Save reports its own failure; a failed or cancelled save leaves the text
        // modified, and then the window must stay, or the text would be lost.
        canClose = !modified;
        break;
    default:
        canClose = false;
        break;
    }
    if (!canClose)
        editor().setFocus();
}

void MainWindow::autosaveTick()
{
    if (untitled)
        return;
    editor().lines().saveToFile(saveDialog.fileName);
    setWindowTitle(document::fileCaption(saveDialog.fileName));
}

// --- the window's side of the document commands ----------------------------

QPrinter& MainWindow::printer()
{
    if (!printer_)
        printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (guarded(this, [&] { mayClose(canClose); }) && canClose)
        event->accept();
    else
        event->ignore();
}

} // namespace velmor
