// Handlers of the document commands: new, open, save, plain-text save,
// print, exit, the close question and the autosave.

#include "DocumentCommands.h"
#include "DocumentSafety.h"
#include "FileAccess.h"
#include "Guard.h"
#include "LongWork.h"
#include "MainWindow.h"
#include "PlatformError.h"
#include "SlicedLoad.h"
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
    if (load_ && !finishOpening())
        return;
    openDialog.fileName = name;
    auto load = std::make_unique<SlicedLoad>(editor(), name);
    titleBeforeOpen_ = windowTitle();
    modifiedBeforeOpen_ = modified;
    changedWhileOpening_ = false;
    // Set first: the text the first part brings is the file's, no change of the user's.
    load_ = std::move(load);
    try {
        LongWork work(*statusLine, QStringLiteral("Открывается файл"));
        load_->showFirstPart([&](int percent) { work.step(percent); });
    } catch (const WorkCancelled&) {
        // The document the user had stays, as it was.
        load_.reset();
        statusLine->setSimplePanel(true);
        statusLine->setSimpleText(QStringLiteral("Открытие файла отменено"));
        return;
    } catch (...) {
        load_.reset();
        throw;
    }
    openShown(name);
    if (load_->complete()) {
        openFinished(name);
        return;
    }
    loadWork_ = std::make_unique<LongWork>(*statusLine, QStringLiteral("Открывается файл"),
                                           LongWork::Input::Passed);
    loadWork_->onCancel = [this] { cancelOpening(QStringLiteral("Открытие файла отменено")); };
    connect(load_.get(), &SlicedLoad::progressed, this, [this](int percent) {
        if (loadWork_)
            loadWork_->show(percent);
    });
    connect(load_.get(), &SlicedLoad::finished, this, [this, name] { openFinished(name); });
    connect(load_.get(), &SlicedLoad::failed, this, [this](const QString& message) {
        cancelOpening(QStringLiteral("Открытие файла отменено"));
        guarded(this, [&] { throw PlatformError(message.toStdString()); });
    });
}

void MainWindow::openShown(const QString& name)
{
    setWindowTitle(document::fileCaption(name));
    // What was just read is no unsaved change.
    modified = false;
    changedWhileOpening_ = false;
}

void MainWindow::openFinished(const QString& name)
{
    const LoadedFile loaded = load_->loaded();
    endOpening();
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
    safety_->recoveryWriter.setOriginalName(name);
    safety_->clean();
    // What the user typed while the rest came in is an unsaved change.
    modified = changedWhileOpening_;
    if (modified)
        safety_->changed();
    rememberFile(name);
    showPanelsAfterOpen();
    if (const QString notice = document::partialLoadNotice(loaded); !notice.isEmpty())
        dialogs().inform(this, notice);
}

bool MainWindow::finishOpening()
{
    // The status line shows the wait that holds input back instead.
    loadWork_.reset();
    try {
        LongWork work(*statusLine, QStringLiteral("Открывается файл"));
        load_->finish([&](int percent) { work.step(percent); });
    } catch (const WorkCancelled&) {
        cancelOpening(QStringLiteral("Открытие файла отменено"));
        return false;
    } catch (...) {
        cancelOpening(QStringLiteral("Открытие файла отменено"));
        throw;
    }
    return true;
}

void MainWindow::cancelOpening(const QString& message)
{
    if (!load_)
        return;
    load_->cancel();
    endOpening();
    setWindowTitle(titleBeforeOpen_);
    modified = modifiedBeforeOpen_;
    statusLine->setSimplePanel(true);
    statusLine->setSimpleText(message);
}

void MainWindow::endOpening()
{
    loadWork_.reset();
    // Later: this may run inside one of the load's own signals.
    if (load_)
        load_.release()->deleteLater();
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
    // Half a file is not written over the whole; the next tick writes.
    if (load_)
        return;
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
