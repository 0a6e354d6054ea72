// Handlers of the text tools: selection conversions, whole-text commands and stamps.

#include "Case.h"
#include "Cipher.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "ConvertSelection.h"
#include "Keyboard.h"
#include "Main.h"
#include "Mirror.h"
#include "RegionalFormats.h"
#include "Translit.h"
#include "Utf16.h"

#include <QAction>
#include <QDateTime>

namespace velmor {

void TMainForm::RusEng1Click(QObject*)
{
    ConvertSelection(RichEdit1(), convert::rusToEng);
}

void TMainForm::EngRus1Click(QObject*)
{
    ConvertSelection(RichEdit1(), convert::engToRus);
}

void TMainForm::ERreverseClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::layoutReverse);
}

void TMainForm::erLATClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::toLatin);
}

void TMainForm::erRLATClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::fromLatin);
}

void TMainForm::RegUPClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::upperCase);
}

void TMainForm::RegDOWNClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::lowerCase);
}

void TMainForm::MirroringClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::mirror);
}

void TMainForm::SpacesClick(QObject*)
{
    ConvertSelection(RichEdit1(), convert::cleanUp);
}

void TMainForm::AnsiASCIIClick(QObject*)
{
    RichEdit1().setText(toQString(convert::ansiToAscii(utf16View(RichEdit1().text()))));
}

void TMainForm::ASCIIANSI1Click(QObject*)
{
    RichEdit1().setText(toQString(convert::asciiToAnsi(utf16View(RichEdit1().text()))));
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

void TMainForm::CryptoSClick(QObject*)
{
    const QString plain = RichEdit1().text();
    const QString shifted = toQString(convert::encryptText(utf16View(plain)));
    dialogs().inform(this, countMessage(plain.size()));
    const EditorSurface::SingleChange change(RichEdit1());
    RichEdit1().setText(shifted);
    RichEdit1().lines().insert(0, toQString(convert::CipherMarker));
}

void TMainForm::DeCryptoSClick(QObject*)
{
    EditorLines& lines = RichEdit1().lines();
    if (lines.indexOf(toQString(convert::CipherMarker)) != 0) {
        dialogs().inform(this, QStringLiteral("Этот файл не зашифрован по системе Tavelon"));
        return;
    }
    // The text behind the marker line, as removing that line leaves it.
    const int behindMarker = lines.lineStart(1);
    const QString shifted = behindMarker < 0 ? QString() : RichEdit1().text().mid(behindMarker);
    dialogs().inform(this, countMessage(shifted.size()));
    const EditorSurface::SingleChange change(RichEdit1());
    lines.remove(0);
    RichEdit1().setText(toQString(convert::decryptText(utf16View(shifted))));
}

void TMainForm::InsTimeClick(QObject*)
{
    const int line = RichEdit1().caretPos().Y;
    RichEdit1().lines().insert(line, longTimeString(QDateTime::currentDateTime()));
}

void TMainForm::InsDateClick(QObject*)
{
    const int line = RichEdit1().caretPos().Y;
    RichEdit1().lines().insert(line, shortDateString(QDateTime::currentDateTime()));
}

void TMainForm::MAVDClick(QObject*)
{
    QAction* mark = item(QStringLiteral("MAVD"));
    mark->setChecked(!mark->isChecked());
}

} // namespace velmor
