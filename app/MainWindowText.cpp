// Handlers of the text tools: selection conversions, whole-text commands and stamps.

#include "Case.h"
#include "Cipher.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "ConvertSelection.h"
#include "Keyboard.h"
#include "LongWork.h"
#include "MainWindow.h"
#include "Mirror.h"
#include "RegionalFormats.h"
#include "Translit.h"
#include "Utf16.h"

#include <QAction>
#include <QDateTime>

namespace velmor {

namespace {

// A command over the whole text, or over a selection that may be all of it:
// progress in the status line once it runs long, and Esc gives it up before
// anything of the document has changed.
void longTextWork(MainWindow& window, const QString& what,
                  const std::function<void(const ProgressReport&)>& work)
{
    // The result is dropped because nothing here follows the work; replaceAll, which reports a
    // count afterwards, has to test it and stop on a cancelled run.
    runLongWork(*window.statusLine, what, QStringLiteral("Команда отменена, текст не изменён"),
                work);
}

void convertSelectionOrWord(MainWindow& window, convert::SelectionConversion conversion)
{
    // The inner lambda captures by reference, which holds only while the work runs before
    // runLongWork returns; a deferred run would use a dead conversion.
    longTextWork(window, QStringLiteral("Преобразуется текст"),
                 [&](const ProgressReport& progress) {
                     ConvertSelectionOrWord(window.editor(), conversion, progress);
                 });
}

void convertSelection(MainWindow& window, convert::SelectionConversion conversion)
{
    longTextWork(window, QStringLiteral("Преобразуется текст"),
                 [&](const ProgressReport& progress) {
                     ConvertSelection(window.editor(), conversion, progress);
                 });
}

void convertWholeText(MainWindow& window, const QString& what,
                      const WholeTextConversion& conversion)
{
    longTextWork(window, what, [&](const ProgressReport& progress) {
        ConvertWholeText(window.editor(), conversion, progress);
    });
}

QString countMessage(qsizetype count)
{
    return QStringLiteral("Зашифровано символов: %1").arg(count);
}

} // namespace

void MainWindow::convertRusToEng()
{
    convertSelectionOrWord(*this, convert::rusToEng);
}

void MainWindow::convertEngToRus()
{
    convertSelectionOrWord(*this, convert::engToRus);
}

void MainWindow::swapLayouts()
{
    convertSelectionOrWord(*this, convert::layoutReverse);
}

void MainWindow::convertToLatin()
{
    convertSelectionOrWord(*this, convert::toLatin);
}

void MainWindow::convertFromLatin()
{
    convertSelectionOrWord(*this, convert::fromLatin);
}

void MainWindow::toUpperCase()
{
    convertSelectionOrWord(*this, convert::upperCase);
}

void MainWindow::toLowerCase()
{
    convertSelectionOrWord(*this, convert::lowerCase);
}

void MainWindow::mirrorText()
{
    // Mirroring and clean-up go through ConvertSelection, while the layout, transliteration and
    // case commands use ConvertSelectionOrWord.
    convertSelection(*this, convert::mirror);
}

void MainWindow::cleanUpText()
{
    convertSelection(*this, convert::cleanUp);
}

void MainWindow::ansiToDos()
{
    convertWholeText(*this, QStringLiteral("Перекодируется текст"),
                     [](std::u16string_view text) { return convert::ansiToAscii(text); });
}

void MainWindow::dosToAnsi()
{
    convertWholeText(*this, QStringLiteral("Перекодируется текст"),
                     [](std::u16string_view text) { return convert::asciiToAnsi(text); });
}

// The shifted text is one long paragraph under the marker line.

void MainWindow::encryptText()
{
    // The count is read before the conversion starts, so it covers the plain text without the
    // marker line, and it is announced even if the user then cancels the work.
    dialogs().inform(this, countMessage(editor().documentEnd()));
    convertWholeText(*this, QStringLiteral("Шифруется текст"), [](std::u16string_view plain) {
        std::u16string marked(convert::CipherMarker);
        marked += u"\r\n";
        return marked + convert::encryptText(plain);
    });
}

void MainWindow::decryptText()
{
    EditorLines& lines = editor().lines();
    // Any index but 0 is refused, so a marker further down the document does not count as one.
    if (lines.indexOf(toQString(convert::CipherMarker)) != 0) {
        dialogs().inform(this, QStringLiteral("Этот файл не зашифрован по системе Tavelon"));
        return;
    }
    // The text behind the marker line, as removing that line leaves it.
    const int behindMarker = lines.lineStart(1);
    const int end = editor().documentEnd();
    dialogs().inform(this, countMessage(behindMarker < 0 ? 0 : end - behindMarker));
    convertWholeText(
        *this, QStringLiteral("Расшифровывается текст"), [behindMarker](std::u16string_view text) {
            return behindMarker < 0 ? std::u16string()
                                    : convert::decryptText(text.substr(std::size_t(behindMarker)));
        });
}

void MainWindow::insertTime()
{
    // Only the caret's line is used, not its column: the stamp goes in through the line list at
    // that index instead of splitting the text at the caret.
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
    // The check mark itself holds the setting; this handler keeps no separate flag that could
    // drift from it.
    QAction* mark = item(QStringLiteral("textDateStampOnNew"));
    mark->setChecked(!mark->isChecked());
}

} // namespace velmor
