// The layout, transliteration and case commands with nothing selected act on
// the word before the caret, as layout switchers do.

#include "MainWindow.h"
#include "ShownMainWindow.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::ShownMainWindow;

namespace {

class WordBeforeCaret : public ShownMainWindow
{
protected:
    EditorSurface& editor() { return form.editor(); }
};

} // namespace

TEST_F(WordBeforeCaret, TheWordBackToTheBlankOrLineStartIsConvertedAndTheCaretStaysBehindIt)
{
    const struct
    {
        const char* item;
        QString text;
        int caret;
        QString after;
        int caretAfter;
    } cases[] = {
        {"textEngToRus", "Привет Ghbdtn", 13, "Привет Привет", 13},
        {"textRusToEng", "hello Руддщ", 11, "hello Hello", 11},
        // Punctuation typed in the wrong layout belongs to the word.
        {"textEngToRus", "ok Ghbdtn,", 10, "ok Приветб", 10},
        // The caret inside a word: the part before it.
        {"textEngToRus", "Ghbdtn world", 3, "Приdtn world", 3},
        // The word starts at the line's start, not in the line before.
        {"textEngToRus", "abc\r\nGhbdtn", 11, "abc\r\nПривет", 11},
        {"textSwapLayouts", "x Ghbdtn", 8, "x Привет", 8},
        {"textToLatin", "в Щука", 6, "в Yuka", 6},
        {"textFromLatin", "и Vas^", 6, "и Вася", 6},
        {"formatUpperCase", "hello world", 11, "hello WORLD", 11},
        {"formatLowerCase", "HELLO WORLD", 5, "hello WORLD", 5},
        // A blank before the caret: no word, nothing changes.
        {"textEngToRus", "Ghbdtn ", 7, "Ghbdtn ", 7},
        // The other conversions keep acting on the selection alone.
        {"formatMirror", "abc", 3, "abc", 3},
        {"textCleanUp", "a  b", 4, "a  b", 4},
    };
    for (const auto& c : cases) {
        editor().setText(c.text);
        editor().setSelStart(c.caret);
        form.item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(editor().text(), c.after) << c.item << " on " << c.text.toStdString();
        EXPECT_EQ(editor().selStart(), c.caretAfter) << c.item << " on " << c.text.toStdString();
        EXPECT_EQ(editor().selLength(), 0) << c.item;
    }
}

TEST_F(WordBeforeCaret, ASelectionIsConvertedAsBefore)
{
    editor().setText(QStringLiteral("Ghbdtn Ghbdtn"));
    editor().setSelStart(0);
    editor().setSelLength(6);
    form.item(QStringLiteral("textEngToRus"))->trigger();
    EXPECT_EQ(editor().text(), QStringLiteral("Привет Ghbdtn"));
}
