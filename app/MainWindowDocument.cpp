// Handlers of the document commands: new, open, save, plain-text save,
// print, exit, the close question and the autosave.

#include "DocumentCommands.h"
#include "DocumentSafety.h"
#include "FileAccess.h"
#include "Guard.h"
#include "LongWork.h"
#include "MainWindow.h"
#include "StatusLine.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPrinter>

namespace velmor {

void MainWindow::newDocument()
{
    if (!mayDiscard())
        return;
    editor().clear();
    safety_->plainText.reset();
    if (item(QStringLiteral("textDateStampOnNew"))->isChecked())
        editor().lines().add(document::newDocumentStamp());
    untitled = true;
    setWindowTitle(document::newFileCaption());
}

void MainWindow::newDocumentFromClipboard()
{
    if (!mayDiscard())
        return;
    editor().clear();
    safety_->plainText.reset();
    item(QStringLiteral("editPaste"))->trigger();
    // Like New, the pasted document has no file of its own yet.
    untitled = true;
    setWindowTitle(QString::fromUtf8(document::ClipboardCaption));
}

void MainWindow::open()
{
    if (!mayDiscard())
        return;
    if (!dialogs().openFile(this, openDialog))
        return;
    openDocument(openDialog.fileName);
}

void MainWindow::openDocument(const QString& name)
{
    openDialog.fileName = name;
    LoadedFile loaded;
    // Given up, the open leaves the document the user had as it was.
    if (!runLongWork(*statusLine, QStringLiteral("Открывается файл"),
                     QStringLiteral("Открытие файла отменено"),
                     [&](const ProgressReport& progress) {
                         loaded = editor().lines().loadFromFile(name, progress);
                     }))
        return;
    // A plain-text file is written back as plain text. RTF holding what the
    // editor drops must not become the save target: the save dialog offers a
    // name beside it, and the original is replaced only when the user says so.
    if (loaded.rtf) {
        safety_->plainText.reset();
        untitled = !loaded.keptWhole();
    } else {
        safety_->plainText = PlainTextForm{loaded.encoding, loaded.byteOrderMark, loaded.lineEnds,
                                           loaded.finalLineBreak};
        untitled = false;
    }
    saveDialog.fileName = untitled ? copyNameBeside(name) : name;
    setWindowTitle(document::fileCaption(name));
    // What was just read is no unsaved change.
    modified = false;
    safety_->recoveryWriter.setOriginalName(name);
    safety_->clean();
    rememberFile(name);
    showPanelsAfterOpen();
    if (const QString notice = document::partialLoadNotice(loaded); !notice.isEmpty())
        dialogs().inform(this, notice);
}

void MainWindow::save()
{
    if (untitled) {
        item(QStringLiteral("fileSaveAs"))->trigger();
        return;
    }
    if (safety_->plainText) {
        saveAsPlainTextFile();
        return;
    }
    editor().lines().saveToFile(saveDialog.fileName);
    documentSaved(saveDialog.fileName);
}

void MainWindow::saveAs()
{
    // The dialog works on a copy, so that a write that fails leaves the save target alone.
    saveAsRtf(saveDialog);
}

void MainWindow::savePlainText()
{
    if (dialogs().ask(this, document::plainTextSaveQuestion()) != Answer::Yes)
        return;
    // The plain-text file never becomes the save target: Save would write RTF over it.
    // The dialog proposes the document's name as a text file, never the RTF target.
    FileDialogState chosen = saveDialog;
    if (!chosen.fileName.isEmpty())
        chosen.fileName = withExtension(chosen.fileName, QStringLiteral("txt"));
    chosen.filterIndex = 2;
    chosen.defaultExt = QStringLiteral("txt");
    chosen.confirmOverwrite = true;
    if (!dialogs().saveFile(this, chosen))
        return;
    // A new name typed without an extension is a text file's.
    if (QFileInfo(chosen.fileName).suffix().isEmpty() && !QFileInfo::exists(chosen.fileName))
        chosen.fileName += QStringLiteral(".txt");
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
        // The user gives the changes up; no copy of them is kept either.
        safety_->clean();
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
    // An unchanged document is not written again.
    if (untitled || !safety_->changedSinceWrite)
        return;
    if (safety_->plainText) {
        // Plain text goes back as it was read, or waits for Save to ask how.
        const std::optional<std::string> bytes =
            holdsFormatting(*editor().document())
                ? std::nullopt
                : plainTextBytes(editor().text(), *safety_->plainText);
        if (!bytes)
            return;
        writeFileAtomically(saveDialog.fileName, *bytes);
    } else {
        editor().lines().saveToFile(saveDialog.fileName);
    }
    safety_->changedSinceWrite = false;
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
    if (guarded(this, [&] { mayClose(canClose); }) && canClose) {
        saveWindowPlacement(*this, placementFile());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace velmor
