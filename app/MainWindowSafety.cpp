// Handlers that keep the user's work: the question before it is thrown away,
// the end of the session, the recovery copies left by an editor that is gone,
// and a plain-text file written back as one.

#include "DocumentCommands.h"
#include "DocumentSafety.h"
#include "FileAccess.h"
#include "MainWindow.h"

#include <QAction>
#include <QLocale>

namespace velmor {

bool MainWindow::mayDiscard()
{
    // An empty document holds nothing to lose.
    if (editor().documentEnd() == 0)
        return true;
    bool canClose = true;
    mayClose(canClose);
    return canClose;
}

bool MainWindow::endSession(bool mayAsk)
{
    if (!modified)
        return true;
    // The copy holds the whole document, typing in a file still opening included.
    if (load_)
        finishOpening();
    // Whatever the user answers, or if the session does not wait for an
    // answer, the text is on the disk first.
    safety_->recoveryWriter.writeNow();
    return !mayAsk || mayDiscard();
}

void MainWindow::offerRecovery()
{
    for (const LeftCopy& copy : safety_->recoveryCopy.leftCopies()) {
        switch (dialogs().ask(this, document::recoveryQuestion(copy.originalName, copy.written))) {
        case Answer::Yes: {
            editor().lines().loadFromFile(copy.rtfFile);
            safety_->recoveryCopy.adopt(copy);
            safety_->plainText.reset();
            // The text is back, but not in any file yet: Save asks where,
            // proposing the name it had.
            untitled = true;
            saveDialog.fileName = copy.originalName;
            safety_->recoveryWriter.setOriginalName(copy.originalName);
            setWindowTitle(copy.originalName.isEmpty() ? document::newFileCaption()
                                                       : document::fileCaption(copy.originalName));
            modified = true;
            return;
        }
        case Answer::Delete:
            safety_->recoveryCopy.remove(copy);
            break;
        default:
            break;
        }
    }
}

void MainWindow::saveAsPlainTextFile()
{
    const bool formatted = holdsFormatting(*editor().document());
    const std::optional<std::string> bytes =
        formatted ? std::nullopt : plainTextBytes(editor().text(), *safety_->plainText);
    if (bytes) {
        writeFileAtomically(saveDialog.fileName, *bytes);
        documentSaved(saveDialog.fileName);
        return;
    }
    switch (dialogs().ask(this, document::plainTextKeepQuestion(
                                    formatted, encodingName(safety_->plainText->encoding)))) {
    case Answer::Yes: {
        FileDialogState proposed = saveDialog;
        proposed.fileName = withExtension(saveDialog.fileName, QStringLiteral("rtf"));
        proposed.filterIndex = 1;
        proposed.defaultExt = QStringLiteral("rtf");
        saveAsRtf(proposed);
        break;
    }
    case Answer::No: {
        PlainTextForm utf8 = *safety_->plainText;
        utf8.encoding = rtf::TextEncoding::Utf8;
        utf8.byteOrderMark = false;
        writeFileAtomically(saveDialog.fileName, *plainTextBytes(editor().text(), utf8));
        safety_->plainText = utf8;
        documentSaved(saveDialog.fileName);
        break;
    }
    default:
        break;
    }
}

void MainWindow::saveAsRtf(FileDialogState proposed)
{
    proposed.confirmOverwrite = true;
    if (!dialogs().saveFile(this, proposed))
        return;
    editor().lines().saveToFile(proposed.fileName);
    proposed.confirmOverwrite = false;
    saveDialog = proposed;
    untitled = false;
    safety_->plainText.reset();
    documentSaved(proposed.fileName);
    rememberFile(proposed.fileName);
}

void MainWindow::documentSaved(const QString& fileName)
{
    setWindowTitle(document::fileCaption(fileName));
    modified = false;
    safety_->recoveryWriter.setOriginalName(fileName);
    safety_->clean();
}

} // namespace velmor
