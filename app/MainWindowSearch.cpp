// Handlers of find and replace: the dialog, find next and previous, replace.

#include "FindDialog.h"
#include "LongWork.h"
#include "MainWindow.h"
#include "StatusLine.h"
#include "TextSearch.h"

namespace velmor {

namespace {

// The dialog's line tells what the search found or did not; the status line
// says it too, for the keys that search without the dialog.
void report(MainWindow& window, const QString& message)
{
    window.findDialog->showMessage(message);
    if (message.isEmpty())
        return;
    window.statusLine->setSimpleText(message);
    window.statusLine->setSimplePanel(true);
}

void search(MainWindow& window, bool backward)
{
    format::FindDialog& dialog = *window.findDialog;
    const QString what = dialog.findText();
    if (what.isEmpty()) {
        dialog.execute();
        return;
    }
    format::SearchOptions options = dialog.options();
    options.backward = backward;
    // The focus stays where it is: in the dialog, Enter finds the next one again.
    const bool found = format::findOccurrence(window.editor(), what, options);
    report(window, found ? QString() : format::notFoundMessage(what));
}

} // namespace

void MainWindow::showFindDialog()
{
    findDialog->execute();
}

void MainWindow::showReplaceDialog()
{
    findDialog->executeReplace();
}

void MainWindow::findNext()
{
    search(*this, false);
}

void MainWindow::findPrevious()
{
    search(*this, true);
}

void MainWindow::replaceNext()
{
    const QString what = findDialog->findText();
    const bool more = format::replaceAndFindNext(editor(), what, findDialog->replaceText(),
                                                 findDialog->options());
    report(*this, more ? QString() : format::notFoundMessage(what));
}

void MainWindow::replaceAll()
{
    const QString what = findDialog->findText();
    int count = 0;
    if (!runLongWork(*statusLine, QStringLiteral("Заменяется текст"),
                     QStringLiteral("Замена отменена, текст не изменён"),
                     [&](const ProgressReport& progress) {
                         count = format::replaceAll(editor(), what, findDialog->replaceText(),
                                                    findDialog->options().matchCase, progress);
                     }))
        return;
    report(*this, count > 0 ? format::replacedMessage(count) : format::notFoundMessage(what));
}

} // namespace velmor
