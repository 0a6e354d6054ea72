// Find keeps the focus in its dialog, searches with or without letter case
// (Cyrillic ё included), wraps when asked, goes back with Shift+F3, and
// replaces one or all occurrences.

#include "FindDialog.h"
#include "FormFixture.h"
#include "RtfBridge.h"
#include "StatusLine.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace velmor;
using velmor::test::Form;

namespace {

using Found = std::pair<int, int>;

// Reads the selection back as start and length, so each expectation names both the place and the
// extent of what was found.
class FindReplace : public Form
{
protected:
    format::FindDialog* dialog() { return form.findDialog; }
    Found selection() { return {editor.selStart(), editor.selLength()}; }
    // Only fills in the dialog; the search starts with a later command or button. Both boxes are
    // overwritten on each call, so a test that wants wrapping must pass it here or check the box
    // afterwards.
    void search(const QString& what, bool matchCase = true, bool wrap = false)
    {
        dialog()->setFindText(what);
        dialog()->matchCaseBox()->setChecked(matchCase);
        dialog()->wrapAroundBox()->setChecked(wrap);
    }
};

} // namespace

TEST_F(FindReplace, EnterPressedTwiceFindsTwiceAndNeverTypesIntoTheText)
{
    editor.setText(QStringLiteral("one word two word"));
    // Cleared after the text is set, so the check at the end speaks for the key presses alone.
    form.modified = false;
    QTest::keyClick(editor.control(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog()->isVisible());
    // The offscreen platform activates no window by itself; the user's click would.
    QApplication::setActiveWindow(dialog());
    ASSERT_EQ(QApplication::focusWidget(), dialog()->findTextBox());
    QTest::keyClicks(dialog()->findTextBox(), "word");

    // The key goes to whichever widget holds the focus, not to a fixed one. Had the first Return
    // moved the focus to the editor, the next would land there and overwrite the selected word.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(selection(), Found(4, 4));
    EXPECT_EQ(QApplication::focusWidget(), dialog()->findTextBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(selection(), Found(13, 4));
    // The word stands at 4 and 13 only, so the third press finds nothing: the last selection stays
    // and the message appears in both the dialog and the status line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(selection(), Found(13, 4));

    EXPECT_EQ(QApplication::activeWindow(), dialog());
    EXPECT_EQ(editor.text(), QStringLiteral("one word two word"));
    EXPECT_FALSE(form.modified);
    EXPECT_EQ(dialog()->message(), QStringLiteral("\"word\" не найдено"));
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("\"word\" не найдено"));
    EXPECT_TRUE(form.statusLine->simplePanel());
}

// While the dialog is the active window, Qt paints the editor with the inactive colour group. That
// group's highlight must therefore equal the active one as long as the dialog is open; once it is
// closed the colour is fully transparent.
TEST_F(FindReplace, TheFoundTextStaysVisiblySelectedWhileTheDialogIsOpen)
{
    const QPalette::ColorGroup inactive = QPalette::Inactive;
    choose("find");
    const QPalette open = editor.control()->palette();
    EXPECT_EQ(open.color(inactive, QPalette::Highlight),
              open.color(QPalette::Active, QPalette::Highlight));
    dialog()->close();
    EXPECT_EQ(editor.control()->palette().color(inactive, QPalette::Highlight).alpha(), 0);
}

TEST_F(FindReplace, LetterCaseCountsByDefaultAndCanBeIgnoredForCyrillicToo)
{
    const struct
    {
        const char* text;
        const char* what;
        bool matchCase;
        // An entry that repeats the one before it stands for a press that found nothing and left
        // the selection alone. In the last case {0, 0} means no match at all, with the caret still
        // at the start.
        std::vector<Found> found; // one press each
    } cases[] = {
        {"Ёлка и ёлка, ЕЛЬ", "ёлка", true, {{7, 4}, {7, 4}}},
        {"Ёлка и ёлка, ЕЛЬ", "ЁЛКА", false, {{0, 4}, {7, 4}, {7, 4}}},
        {"Ель и ель", "ЕЛЬ", false, {{0, 3}, {6, 3}}},
        {"Word word", "WORD", false, {{0, 4}, {5, 4}}},
        {"Word word", "WORD", true, {{0, 0}}},
    };
    for (const auto& c : cases) {
        // Positions count UTF-16 units, not bytes: "ёлка" has length 4, though it takes 8 bytes in
        // the literal.
        editor.setText(QString::fromUtf8(c.text));
        editor.setSelStart(0);
        search(QString::fromUtf8(c.what), c.matchCase);
        for (const Found& expected : c.found) {
            choose("editFindNext");
            EXPECT_EQ(selection(), expected) << c.text << " / " << c.what;
        }
    }
}

TEST_F(FindReplace, WrappingAndFindingBackward)
{
    editor.setText(QStringLiteral("word x word y"));
    // Starts on the second of two occurrences, at 0 and 7. Forward there is nothing left, so the
    // first press stays at 7 and only wrapping leads to 0; backward from 0 wraps to 7, then steps
    // to 0 without wrapping.
    select(7, 4);
    search(QStringLiteral("word"));
    choose("editFindNext");
    EXPECT_EQ(selection(), Found(7, 4)) << "no wrapping by default";
    dialog()->wrapAroundBox()->setChecked(true);
    choose("editFindNext");
    EXPECT_EQ(selection(), Found(0, 4));

    choose("editFindPrevious");
    EXPECT_EQ(selection(), Found(7, 4)) << "wrapping backward";
    choose("editFindPrevious");
    EXPECT_EQ(selection(), Found(0, 4));
    dialog()->wrapAroundBox()->setChecked(false);
    choose("editFindPrevious");
    EXPECT_EQ(selection(), Found(0, 4));
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("\"word\" не найдено"));

    // Wrapping is off and the caret stands inside the first word, so a result of 7 can come only
    // from a search that began at the end of the text.
    editor.setSelStart(3); // nothing selected: backward from the end
    choose("editFindPrevious");
    EXPECT_EQ(selection(), Found(7, 4));
}

TEST_F(FindReplace, ReplaceTakesTheFoundOccurrenceAndMovesOn)
{
    choose("editReplace");
    ASSERT_TRUE(dialog()->replacing());
    EXPECT_TRUE(dialog()->replaceTextBox()->isVisible());
    EXPECT_TRUE(dialog()->replaceAllButton()->isVisible());
    editor.setText(QStringLiteral("cat, Cat, cat"));
    editor.setSelStart(0);
    search(QStringLiteral("cat"), false);
    dialog()->replaceTextBox()->setText(QStringLiteral("dog"));

    // The matches stand at 0, 5 and 10, and both words have three letters, so no position shifts.
    // The first click selects 0, the second replaces it and selects 5, the third replaces that and
    // selects 10, and the fourth replaces the last and reports that none is left.
    dialog()->replaceButton()->click(); // nothing selected yet: finds first
    EXPECT_EQ(selection(), Found(0, 3));
    EXPECT_EQ(editor.text(), QStringLiteral("cat, Cat, cat"));
    dialog()->replaceButton()->click();
    EXPECT_EQ(editor.text(), QStringLiteral("dog, Cat, cat"));
    EXPECT_EQ(selection(), Found(5, 3));
    dialog()->replaceButton()->click();
    dialog()->replaceButton()->click();
    EXPECT_EQ(editor.text(), QStringLiteral("dog, dog, dog"));
    EXPECT_EQ(dialog()->message(), QStringLiteral("\"cat\" не найдено"));

    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("dog, dog, cat")) << "each replacement one undo step";
}

TEST_F(FindReplace, ReplaceAllIsOneUndoStepAndSaysHowMany)
{
    choose("editReplace");
    // The third match lies inside "cats", so parts of words count too. The replacement is two
    // letters longer than the match, which shifts every later position, and the line break must
    // come through unchanged.
    editor.setText(QStringLiteral("a cat,\r\nCAT and cats"));
    editor.setSelStart(0);
    form.modified = false;
    search(QStringLiteral("cat"), false);
    dialog()->replaceTextBox()->setText(QStringLiteral("кошка"));
    dialog()->replaceAllButton()->click();
    EXPECT_EQ(editor.text(), QStringLiteral("a кошка,\r\nкошка and кошкаs"));
    EXPECT_EQ(dialog()->message(), QStringLiteral("Заменено: 3"));
    EXPECT_TRUE(form.modified);
    editor.undo();
    EXPECT_EQ(editor.text(), QStringLiteral("a cat,\r\nCAT and cats"));

    search(QStringLiteral("dog"), false);
    dialog()->replaceAllButton()->click();
    EXPECT_EQ(dialog()->message(), QStringLiteral("\"dog\" не найдено"));
}

// Many occurrences are replaced apart from the shown text, with the same
// result and formats, as one undo step; Esc gives the work up with nothing
// replaced.
TEST_F(FindReplace, ReplaceAllOfManyIsOneStepAndEscGivesItUpWhole)
{
    const QString line = QStringLiteral("a cat\r\n");
    editor.setText(line.repeated(3000));
    select(2, 3);
    choose("formatBold");
    choose("editReplace");
    search(QStringLiteral("cat"));
    dialog()->replaceTextBox()->setText(QStringLiteral("кошка"));
    // Taken after the first "cat" is made bold, so comparing with it covers formats as well as
    // text.
    const rtf::Document before = readDocument(*editor.document());

    // Posted before the click, because click() returns only when the work is over; the key waits
    // in the queue until the running replacement looks at events. The queue takes ownership of the
    // event, hence the plain new.
    QCoreApplication::postEvent(dialog()->replaceAllButton(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    dialog()->replaceAllButton()->click();
    EXPECT_EQ(readDocument(*editor.document()), before);
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("Замена отменена, текст не изменён"));

    dialog()->replaceAllButton()->click();
    // A failed EXPECT_TRUE prints only true or false, where EXPECT_EQ would print both texts of
    // 27,000 characters.
    EXPECT_TRUE(editor.text() == QStringLiteral("a кошка\r\n").repeated(3000));
    EXPECT_EQ(dialog()->message(), QStringLiteral("Заменено: 3000"));
    select(2, 5);
    EXPECT_EQ(editor.selFontStyle() & fsBold, fsBold);
    // The line break counts as two positions, so a replaced line is 9 long and the second "кошка"
    // starts at 9 + 2 = 11. It must not have taken over the bold of the first.
    select(11, 5);
    EXPECT_EQ(editor.selFontStyle() & fsBold, 0);
    editor.undo();
    EXPECT_EQ(readDocument(*editor.document()), before);
}

TEST_F(FindReplace, AReplacementKeepsTheFormatOfWhatItReplaces)
{
    editor.setText(QStringLiteral("a cat"));
    select(2, 3);
    choose("formatBold");
    search(QStringLiteral("cat"));
    dialog()->replaceTextBox()->setText(QStringLiteral("dog"));
    dialog()->replaceAllButton()->click();
    // Selects the word anew, so the style read is that of the replaced text, not of whatever
    // selection the replacement left.
    select(2, 3);
    EXPECT_EQ(editor.selText(), QStringLiteral("dog"));
    EXPECT_EQ(editor.selFontStyle() & fsBold, fsBold);
}

TEST_F(FindReplace, TheDialogOpensBesideTheTextItSearches)
{
    form.resize(300, 240);
    form.move(0, 0);
    choose("find");
    // The control's rectangle is mapped to screen coordinates, those of frameGeometry(), which
    // also counts the dialog's title bar and borders.
    const QRect text(editor.control()->mapToGlobal(QPoint(0, 0)), editor.control()->size());
    EXPECT_FALSE(dialog()->frameGeometry().intersects(text));
}
