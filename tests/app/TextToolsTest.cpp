/*
 * Drives the text commands of a shown main window: a test typically loads a text, places the
 * selection or caret, triggers a command by its item name and compares the editor's text, formats
 * or change flag. The scripted dialogs record the messages shown and hand out queued answers,
 * which must be queued before the command runs. Conversions, encryption and stamps are covered
 * this way, while the last test checks the time and date strings without a window.
 */
#include "Cipher.h"
#include "Cp1251.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "RegionalFormats.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::ShownMainWindow;

namespace {

class TextTools : public ShownMainWindow
{
protected:
    EditorSurface& editor() { return form.editor(); }
    // Clears the change flag after setting the text, so that a later look at it tells what the
    // command did, not the loading.
    void load(const QString& text)
    {
        editor().setText(text);
        form.modified = false;
    }
    void select(int start, int length)
    {
        editor().setSelStart(start);
        editor().setSelLength(length);
    }
    void run(const char* name) { form.item(QString::fromLatin1(name))->trigger(); }
};

// Lets expected bytes be written as hex escapes: the result holds the characters those bytes stand
// for in Windows-1251.
QString bytes(const char* windows1251)
{
    return QString::fromStdU16String(cp1251::decode(windows1251));
}

} // namespace

TEST_F(TextTools, SelectionCommandsChangeExactlyTheSelection)
{
    const struct
    {
        const char* item;
        const char* selected;
        const char* result;
    } cases[] = {
        {"textToLatin", "Вася", "Vas^"},
        {"textFromLatin", "Vas^", "Вася"},
        {"formatUpperCase", "ёлка Tree", "ЁЛКА TREE"},
        {"formatLowerCase", "ЁЛКА Tree", "ёлка tree"},
        {"formatMirror", "абв", "вба"},
        {"textCleanUp", "a  ,, ..b", "a , .b"},
        {"textSwapLayouts", "Ghbdtn", "Привет"},
        // Written back even when nothing changed, so the text counts as changed.
        {"textRusToEng", "Ghbdtn", "Ghbdtn"},
    };
    for (const auto& c : cases) {
        const QString selected = QString::fromUtf8(c.selected);
        load(QStringLiteral("<<") + selected + QStringLiteral(">>"));
        // The length is that of the decoded string, not of its UTF-8 bytes: "Вася" counts 4, not
        // 8. The brackets around it must survive every command.
        select(2, int(selected.size()));
        run(c.item);
        EXPECT_EQ(editor().text(),
                  QStringLiteral("<<") + QString::fromUtf8(c.result) + QStringLiteral(">>"))
            << c.item;
        EXPECT_TRUE(form.modified) << c.item;
    }
}

TEST_F(TextTools, AnEmptySelectionLeavesTheTextAlone)
{
    // The layout, transliteration and case commands take the word before the
    // caret instead (see WordBeforeCaretTest); with none there, nothing.
    for (const char* item :
         {"textToLatin", "formatUpperCase", "formatMirror", "textCleanUp", "textRusToEng"}) {
        for (int caret : {0, 2}) {
            // Only mirroring and clean-up are tried with the caret at 2, since the others would
            // convert "Те", the word part before it. Comparing with a string_view compares
            // characters, where two char pointers would compare addresses.
            if (caret != 0 && item != std::string_view("formatMirror") &&
                item != std::string_view("textCleanUp"))
                continue;
            load(QStringLiteral("Текст"));
            editor().setSelStart(caret);
            run(item);
            EXPECT_EQ(editor().text(), QStringLiteral("Текст")) << item << " at " << caret;
        }
    }
}

TEST_F(TextTools, MirroringSeveralLinesTwiceGivesThemBack)
{
    load(QStringLiteral("ab\r\ncd\r\nef"));
    editor().selectAll();
    run("formatMirror");
    // The order of all characters is reversed, yet each break stays CR LF; reversed blindly it
    // would become LF CR.
    EXPECT_EQ(editor().text(), QStringLiteral("fe\r\ndc\r\nba"));
    editor().selectAll();
    run("formatMirror");
    EXPECT_EQ(editor().text(), QStringLiteral("ab\r\ncd\r\nef"));
}

TEST_F(TextTools, CodePagesConvertTheWholeTextAndSpareTextWithoutLetters)
{
    load(QStringLiteral("Привет\r\nмир"));
    run("textAnsiToDos");
    // The DOS bytes appear in the editor as the Windows-1251 characters with the same values: П
    // becomes byte 0x8F, and the line break stays.
    EXPECT_EQ(editor().text(), bytes("\x8F\xE0\xA8\xA2\xA5\xE2\r\n\xAC\xA8\xE0"));
    run("textDosToAnsi");
    EXPECT_EQ(editor().text(), QStringLiteral("Привет\r\nмир"));

    load(QStringLiteral("Latin 123, only."));
    editor().selectAll();
    editor().setSelFontStyle(fsBold);
    form.modified = false;
    run("textAnsiToDos");
    // With no letters to convert, the text must not even be written back, as that would set the
    // flag and lose the bold.
    EXPECT_FALSE(form.modified);
    EXPECT_EQ(editor().selFontStyle(), fsBold);
}

TEST_F(TextTools, WholeTextCommandsWriteThePlainTextInTheBaseFormat)
{
    for (const char* item : {"textAnsiToDos", "textDosToAnsi", "textEncrypt"}) {
        // Formats at both ends: the caret of the replaced text stands at one of them.
        load(QStringLiteral("Привет\r\nмир"));
        // Start 0 covers "При" and start 8 covers "мир", behind six letters and the two characters
        // of the break.
        for (const int start : {0, 8}) {
            select(start, 3);
            editor().setSelFontStyle(fsBold | fsItalic);
            editor().setSelColor(Qt::red);
        }
        run(item);
        // Every character, line breaks included, back in the plain base format.
        for (int at = 0; at < editor().text().size(); ++at) {
            select(at, 1);
            EXPECT_EQ(editor().selFontStyle(), 0) << item << " at " << at;
            EXPECT_EQ(editor().selColor(), editor().textColor()) << item << " at " << at;
        }
    }
}

TEST_F(TextTools, CipherCountsEncryptsAndDecrypts)
{
    load(QStringLiteral("ab\r\ncd"));
    run("textEncrypt");
    // The six are a, b, CR, LF, c and d: a break counts as two characters, and the marker line is
    // not counted.
    ASSERT_EQ(dialogs.informations, QStringList({"Зашифровано символов: 6"}));
    EXPECT_EQ(editor().lines().at(0), QStringLiteral("S$$SDF"));
    EXPECT_EQ(editor().text().size(), 8 + 6);
    EXPECT_FALSE(editor().text().mid(8).contains(QLatin1Char('\n')));
    run("textDecrypt");
    EXPECT_EQ(dialogs.informations.last(), QStringLiteral("Зашифровано символов: 6"));
    EXPECT_EQ(editor().text(), QStringLiteral("ab\r\ncd"));

    // An empty text still gets its marker line, which is what lets decryption accept it and return
    // the empty text.
    load(QString());
    run("textEncrypt");
    EXPECT_EQ(dialogs.informations.last(), QStringLiteral("Зашифровано символов: 0"));
    EXPECT_EQ(editor().text(), QStringLiteral("S$$SDF\r\n"));
    run("textDecrypt");
    EXPECT_EQ(dialogs.informations.last(), QStringLiteral("Зашифровано символов: 0"));
    EXPECT_EQ(editor().text(), QString());
}

TEST_F(TextTools, DecryptionWantsTheMarkerOnTheFirstLine)
{
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {{"s$$Sdf\r\nx", true}, {"S$$SDF \r\nx", false}, {"one\r\ntwo\r\nS$$SDF", false}};
    for (const auto& c : cases) {
        load(QString::fromUtf8(c.text));
        dialogs.informations.clear();
        run("textDecrypt");
        ASSERT_EQ(dialogs.informations.size(), 1);
        // Each comparison must hold in both directions: a refused text brings this message and
        // stays as it was, an accepted one brings another message and changes. The marker's
        // letters match in either case, but a trailing space is refused.
        EXPECT_EQ(dialogs.informations[0] ==
                      QStringLiteral("Этот файл не зашифрован по системе Tavelon"),
                  !c.accepted)
            << c.text;
        EXPECT_EQ(editor().text() == QString::fromUtf8(c.text), !c.accepted) << c.text;
    }
}

// Encrypted one to three times and decrypted as often, a document comes back
// whole: every byte but NUL and the control characters that some encryption
// of them turns into a line break, which no typed or opened text holds.
TEST_F(TextTools, RepeatedEncryptionRoundTripsEveryByte)
{
    for (int k = 1; k <= 3; ++k) {
        QString all;
        for (int b = 1; b < 256; ++b) {
            if (b == '\r' || b == '\n')
                continue;
            // Looks at every one of the k shifts, not just the last, because the editor holds the
            // text after each round. At k = 1 this drops 0x0C, which encrypts to LF.
            bool reachesABreak = false;
            std::uint8_t shifted = std::uint8_t(b);
            for (int i = 0; i < k; ++i) {
                shifted = convert::encryptByte(shifted);
                reachesABreak = reachesABreak || shifted == '\r' || shifted == '\n';
            }
            // Tabs and printable bytes go in even if they reach a break, so that a cipher change
            // causing this fails the test instead of being filtered out.
            const bool ordinary = b == '\t' || (b >= 0x20 && b != 0x7F);
            if (ordinary || !reachesABreak)
                all += QChar(cp1251::toUnicode(std::uint8_t(b)));
        }
        all += QStringLiteral("\r\nйё€ é😀\r\n\r\nend");
        load(all);
        for (int i = 0; i < k; ++i)
            run("textEncrypt");
        for (int i = 0; i < k; ++i)
            run("textDecrypt");
        EXPECT_EQ(editor().text(), all) << k;
    }
}

TEST_F(TextTools, EncryptionRoundTripsEveryCharacterADocumentHolds)
{
    // Left out: the line-break bytes themselves, and 0x0C and 0x0F, the two
    // control characters that the shift puts onto LF and CR; no typed or opened
    // text holds them.
    QString all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x0C && b != 0x0F)
            all += QChar(cp1251::toUnicode(std::uint8_t(b)));
    all += QStringLiteral("\r\nйё€ é😀");
    load(all);
    run("textEncrypt");
    run("textDecrypt");
    EXPECT_EQ(editor().text(), all);

    // Saved encrypted, as RTF or as plain text, opened again and decrypted.
    QTemporaryDir folder;
    for (const char* kind : {"rtf", "txt"}) {
        const QString file = folder.filePath(QStringLiteral("secret.") + QLatin1String(kind));
        load(all);
        run("textEncrypt");
        if (QLatin1String(kind) == QLatin1String("rtf")) {
            editor().lines().saveToFile(file);
        } else {
            // The plain-text command asks for a confirmation and a file, so both replies are
            // queued before it is triggered.
            dialogs.answers.push_back(Answer::Yes);
            dialogs.files.push_back(file);
            run("fileSavePlainText");
        }
        editor().clear();
        editor().lines().loadFromFile(file);
        run("textDecrypt");
        EXPECT_EQ(editor().text(), all) << kind;
    }
}

TEST_F(TextTools, StampsGoAboveTheLineOfTheSelectionEnd)
{
    // The clock may pass to the next second between the command and the check, so the second
    // before is accepted as well.
    auto isTime = [](const QString& line) {
        return line == longTimeString(QDateTime::currentDateTime()) ||
               line == longTimeString(QDateTime::currentDateTime().addSecs(-1));
    };
    load(QString());
    run("textInsertTime");
    EXPECT_TRUE(isTime(editor().lines().at(0))) << editor().text().toStdString();
    EXPECT_EQ(editor().lines().count(), 1);
    EXPECT_EQ(editor().caretPos().Y, 1);

    load(QStringLiteral("one\r\ntwo\r\nthree"));
    // The six characters are n, e, CR, LF, t and w, so the selection ends inside "two" and the
    // date goes above that line, not above "one".
    select(1, 6); // from line 0 into line 1
    run("textInsertDate");
    EXPECT_EQ(editor().lines().at(1), shortDateString(QDateTime::currentDateTime()));
    EXPECT_EQ(editor().lines().at(2), QStringLiteral("two"));
    EXPECT_EQ(editor().selLength(), 0);
}

TEST_F(TextTools, StampSplitsAWrappedParagraphAtTheCaretsScreenLine)
{
    const QString paragraph = QStringLiteral("слово ").repeated(100);
    load(paragraph);
    const int lines = editor().lines().count();
    // The paragraph has no break of its own, so the line count and this start come from wrapping
    // at the editor's width.
    const int secondLine = editor().lines().lineStart(1);
    ASSERT_GT(lines, 2);
    editor().setSelStart(secondLine + 2);
    run("textInsertTime");
    EXPECT_EQ(editor().lines().count(), lines + 1);
    EXPECT_EQ(editor().text().left(secondLine), paragraph.left(secondLine));
    // The 2 stands for the CR LF behind the stamp. With the check above, this shows that only the
    // stamp and its break were inserted.
    EXPECT_EQ(editor().text().mid(secondLine + editor().lines().at(1).size() + 2),
              paragraph.mid(secondLine));
}

TEST_F(TextTools, AutoStampMarkTurnsOverAndStartsUnchecked)
{
    QAction* mark = form.item("textDateStampOnNew");
    EXPECT_FALSE(mark->isChecked());
    run("textDateStampOnNew");
    EXPECT_TRUE(mark->isChecked());
    run("textDateStampOnNew");
    EXPECT_FALSE(mark->isChecked());
}

TEST(RegionalFormats, TimeAndDateFollowTheRegion)
{
    // One-digit day, month and second show the leading zeros, and hour 15 tells the two clocks
    // apart: 15 or 03 PM.
    const QDateTime when(QDate(2026, 3, 7), QTime(15, 4, 9));
    EXPECT_EQ(longTimeString(when, "ru_RU.UTF-8"), QStringLiteral("15:04:09"));
    EXPECT_EQ(shortDateString(when, "ru_RU.UTF-8"), QStringLiteral("07.03.2026"));
    EXPECT_EQ(longTimeString(when, "en_US.UTF-8"), QStringLiteral("03:04:09 PM"));
    EXPECT_EQ(shortDateString(when, "en_US.UTF-8"), QStringLiteral("03/07/2026"));
}
