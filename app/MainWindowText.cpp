// Handlers of the text tools: selection conversions, whole-text commands and stamps.

#include "Case.h"
#include "Cipher.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "ConvertSelection.h"
#include "Keyboard.h"
#include "MainWindow.h"
#include "Mirror.h"
#include "RegionalFormats.h"
#include "Translit.h"
#include "Utf16.h"

#include <QAction>
#include <QDateTime>

namespace velmor {

void MainWindow::convertRusToEng()
{
    ConvertSelectionOrWord(editor(), convert::rusToEng);
}

void MainWindow::convertEngToRus()
{
    ConvertSelectionOrWord(editor(), convert::engToRus);
}

void MainWindow::swapLayouts()
{
    ConvertSelectionOrWord(editor(), convert::layoutReverse);
}

void MainWindow::convertToLatin()
{
    ConvertSelectionOrWord(editor(), convert::toLatin);
}

void MainWindow::convertFromLatin()
{
    ConvertSelectionOrWord(editor(), convert::fromLatin);
}

void MainWindow::toUpperCase()
{
    ConvertSelectionOrWord(editor(), convert::upperCase);
}

void MainWindow::toLowerCase()
{
    ConvertSelectionOrWord(editor(), convert::lowerCase);
}

void MainWindow::mirrorText()
{
    ConvertSelection(editor(), convert::mirror);
}

void MainWindow::cleanUpText()
{
    ConvertSelection(editor(), convert::cleanUp);
}

void MainWindow::ansiToDos()
{
    const QString converted = toQString(convert::ansiToAscii(utf16View(editor().text())));
    if (converted == editor().text())
        return;
    const EditorSurface::SingleChange change(editor());
    editor().setText(converted);
}

void MainWindow::dosToAnsi()
{
    const QString converted = toQString(convert::asciiToAnsi(utf16View(editor().text())));
    if (converted == editor().text())
        return;
    const EditorSurface::SingleChange change(editor());
    editor().setText(converted);
}

namespace {

QString countMessage(qsizetype count)
{
    return QStringLiteral("Зашифровано символов: %1").arg(count);
}

} // namespace

// The shifted text is one long paragraph, which the editor lays out as a
// whole at every change that touches it; so each command makes its two edits
// as one change, and a big document is laid out once instead of twice.

void MainWindow::encryptText()
{
    const QString plain = editor().text();
    const QString shifted = toQString(convert::encryptText(utf16View(plain)));
    dialogs().inform(this, countMessage(plain.size()));
    const EditorSurface::SingleChange change(editor());
    editor().setText(shifted);
    editor().lines().insert(0, toQString(convert::CipherMarker));
}

void MainWindow::decryptText()
{
    EditorLines& lines = editor().lines();
    if (lines.indexOf(toQString(convert::CipherMarker)) != 0) {
        dialogs().inform(this, QStringLiteral("Этот файл не зашифрован по системе Tavelon"));
        return;
    }
    // The text behind the marker line, as removing that line leaves it.
    const int behindMarker = lines.lineStart(1);
    const QString shifted = behindMarker < 0 ? QString() : editor().text().mid(behindMarker);
    dialogs().inform(this, countMessage(shifted.size()));
    const EditorSurface::SingleChange change(editor());
    lines.remove(0);
    editor().setText(toQString(convert::decryptText(utf16View(shifted))));
}

void MainWindow::insertTime()
{
    const int line = editor().caretPos().Y;
    editor().lines().insert(line, longTimeString(QDateTime::currentDateTime()));
}

void MainWindow::insertDate()
{
    const int line = editor().caretPos().Y;
    editor().lines().insert(line, shortDateString(QDateTime::currentDateTime()));
}

void MainWindow::toggleDateStampOnNew()
{
    QAction* mark = item(QStringLiteral("textDateStampOnNew"));
    mark->setChecked(!mark->isChecked());
}

} // namespace velmor
