/*
 * Exercises an editor wrapper over a Qt rich-text widget: how it counts text, edits, searches and
 * counts lines, and how converting a selection keeps formats, tables and undo. Positions on the
 * surface count a line break as two characters, CR and LF, while QTextDocument counts it as one,
 * so a test that reaches into the document has to keep the two scales apart. A test builds an
 * Editor, writes through the surface or through a QTextCursor on its document, then reads the
 * result back through the surface, the layout or HTML. Conversions work on the current selection,
 * which therefore has to be set before the call.
 */
#include "EditorSurface.h"
#include "CleanUp.h"
#include "ConvertSelection.h"
#include "Keyboard.h"
#include "LineCounts.h"
#include "Mirror.h"
#include "PlatformError.h"
#include "QtPrinters.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velmor;

namespace {

// Holds a widget and the surface over it for the length of a test. The order of the members
// matters: surface is given the address of control, so control has to be built before it and
// destroyed after it.
struct Editor
{
    EditorControl control;
    EditorSurface surface{&control};

    explicit Editor(const QString& text = {}, bool wrap = false)
    {
        // The width decides where paragraphs wrap, so the wrapping tests use paragraphs of
        // hundreds of characters, far wider than this.
        control.resize(400, 300);
        if (wrap)
            control.show(); // the layout learns its width from the shown widget
        surface.setWordWrap(wrap);
        surface.setText(text);
    }
    // Start and length are surface positions, where a line break takes two. The start goes first
    // because the length is measured from it.
    void select(int start, int length)
    {
        surface.setSelStart(start);
        surface.setSelLength(length);
    }
};

// Decodes UTF-8 and nothing more: no line break is added or converted, so a literal has to spell
// out its own \r\n, and a broken form such as \n\r reaches the editor as written.
QString crlf(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(EditorSurface, TextReadsLineBreaksAsCrLfAndCountsThemTwice)
{
    Editor e(crlf("ab\r\ncd"));
    EXPECT_EQ(e.surface.text(), crlf("ab\r\ncd"));
    EXPECT_EQ(e.surface.documentEnd(), 6);
    e.select(1, 4);
    EXPECT_EQ(e.surface.selText(), crlf("b\r\nc"));
    EXPECT_EQ(e.surface.selStart(), 1);
    EXPECT_EQ(e.surface.selLength(), 4);
    e.surface.setSelStart(4);
    EXPECT_EQ(e.surface.caretPos().Y, 1);
    EXPECT_EQ(e.surface.caretPos().X, 0);
    e.surface.setSelStart(5);
    EXPECT_EQ(e.surface.caretPos().X, 1);
}

TEST(EditorSurface, WritesTakeEveryLineBreakFormAsOneBreak)
{
    // Breaks are paired from the left, in either order. In a\n\r\n\rb the pair LF CR comes twice,
    // giving two breaks; in a\r\r\nb a lone CR is followed by CR LF, which is two as well.
    const struct
    {
        const char* written;
        const char* read;
    } cases[] = {
        {"a\r\nb", "a\r\nb"}, {"a\n\rb", "a\r\nb"},         {"a\rb", "a\r\nb"},
        {"a\nb", "a\r\nb"},   {"a\n\r\n\rb", "a\r\n\r\nb"}, {"a\r\r\nb", "a\r\n\r\nb"},
    };
    for (const auto& c : cases) {
        Editor e(crlf(c.written));
        EXPECT_EQ(e.surface.text(), crlf(c.read)) << c.written;
        // The same table runs through setSelText on an empty editor, so that writing into a
        // selection and replacing the whole text are held to the same rule.
        Editor s;
        s.surface.setSelText(crlf(c.written));
        EXPECT_EQ(s.surface.text(), crlf(c.read)) << c.written;
    }
}

TEST(EditorSurface, TextKeepsNoBreakSpacesAndControlCharacters)
{
    // QTextDocument::toPlainText turns a no-break space into a plain one, so a reader built on it
    // alone would fail here.
    const QString text = QStringLiteral("a\u00A0b\x01\x1e\x0f\tc");
    Editor e(text);
    EXPECT_EQ(e.surface.text(), text);
    e.surface.selectAll();
    EXPECT_EQ(e.surface.selText(), text);
}

TEST(EditorSurface, SettingEqualTextChangesNothing)
{
    Editor e(crlf("same\r\ntext"));
    // The spy is attached after the constructor has set the first text, so that first write is not
    // in the count.
    QSignalSpy changes(&e.surface, &EditorSurface::changed);
    e.surface.setText(crlf("same\r\ntext"));
    EXPECT_EQ(changes.count(), 0);
    e.surface.setText(crlf("other"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(EditorSurface, ChangeIsReportedWhoeverChangesTheText)
{
    Editor e(crlf("one\r\ntwo"));
    QSignalSpy changes(&e.surface, &EditorSurface::changed);
    // Four writes by four routes have to give a total of exactly four signals, so a write that
    // reports itself twice shows up as well as one that stays silent.
    e.surface.setSelText(QStringLiteral("x"));
    e.surface.lines().add(QStringLiteral("three"));
    e.surface.lines().remove(0);
    e.surface.clear();
    EXPECT_EQ(changes.count(), 4);
}

TEST(EditorSurface, LineCountLeavesOutAnEmptyLastLine)
{
    // A break ends a line rather than opening a counted one: a\r\n is one line and \r\n\r\n is
    // two, though the document holds two and three paragraphs. An empty line in the middle still
    // counts, so a\r\n\r\nb is three.
    const struct
    {
        const char* text;
        int count;
    } cases[] = {{"", 0},        {"x", 1},          {"a\r\n", 1},
                 {"a\r\nbb", 2}, {"a\r\n\r\nb", 3}, {"\r\n\r\n", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Editor(crlf(c.text)).surface.lines().count(), c.count) << c.text;
}

TEST(EditorSurface, LinesAreLaidOutLinesWhenWordWrapIsOn)
{
    const QString paragraph = QString(QStringLiteral("word ")).repeated(200);
    Editor e(paragraph + QStringLiteral("\r\nshort"), true);
    QTextBlock first = e.surface.document()->firstBlock();
    // The paragraph "short" takes one line and is not empty, so taking one away leaves the lines
    // of the long paragraph. The same number is then the index of the line "short", as indexes
    // start at 0.
    const int laidOut = e.surface.lines().count() - 1;
    ASSERT_GT(laidOut, 1);
    EXPECT_EQ(first.layout()->lineCount(), laidOut);
    // Line 1 starts where the layout broke the paragraph.
    EXPECT_EQ(e.surface.lines().lineStart(1), first.layout()->lineAt(1).textStart());
    EXPECT_EQ(e.surface.lines().at(laidOut), QStringLiteral("short"));

    // Without wrapping a paragraph is one line however long it is, so the count falls back to the
    // two paragraphs.
    e.surface.setWordWrap(false);
    EXPECT_EQ(e.surface.lines().count(), 2);
}

// The line count and the caret's line are kept per paragraph and brought up to
// date only where a change reached; after every kind of change they equal a
// count over every paragraph as laid out.
TEST(EditorSurface, KeptLineCountsFollowEveryKindOfChange)
{
    const QString words = QString(QStringLiteral("word ")).repeated(60);
    // Both %1 marks are filled by the one arg call, which gives five paragraphs with two long ones
    // among short ones. Changes can then fall before, inside or after a paragraph that wraps.
    Editor e(QStringLiteral("short\r\n%1\r\nmiddle\r\n%1\r\nend").arg(words), true);
    // The independent count the kept one is compared with: it walks the paragraphs from the first
    // to the last and keeps nothing between calls. It asks the surface for the document at each
    // call, because one of the changes hands over another.
    auto laidOutLines = [&] {
        const QTextDocument* doc = e.surface.document();
        // Qt may lay out a long document lazily. Asking for the rectangle of the last block makes
        // the layout reach the end, without which later blocks could report no lines.
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
        int total = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            total += std::max(1, b.layout()->lineCount());
        // A block's length includes its separator, so 1 means an empty block. An empty last line
        // is left out here just as lines().count() leaves it out.
        return doc->lastBlock().length() <= 1 ? total - 1 : total;
    };
    // Goes round the surface and edits the document with a cursor, as typing does, so the counts
    // have to learn of the change from the document itself. The position is on the document's
    // scale, with one per break.
    auto undoableTyping = [&](int docPos, const QString& text) {
        QTextCursor cursor(e.surface.document());
        cursor.setPosition(docPos);
        cursor.insertText(text);
    };
    // The order of the entries matters, since a change runs on what the one before it left. The
    // undo and redo steps, for instance, take back and repeat the typing of the first entry.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"typing that wraps a paragraph once more", [&] { undoableTyping(10, words); }},
        {"undo", [&] { e.surface.undo(); }},
        {"redo", [&] { e.surface.redo(); }},
        {"paragraph breaks inserted",
         [&] {
             e.select(3, 0);
             e.surface.setSelText(QStringLiteral("a\r\nb\r\n") + words + QStringLiteral("\r\nc"));
         }},
        {"paragraphs removed across",
         [&] {
             // The range starts in the first paragraph, passes four breaks and ends inside the
             // long paragraph after them, so several paragraphs vanish and two remainders join
             // into one.
             e.select(2, 400);
             e.surface.setSelText({});
         }},
        {"a narrower window", [&] { e.control.resize(250, 300); }},
        {"word wrap off", [&] { e.surface.setWordWrap(false); }},
        {"word wrap on", [&] { e.surface.setWordWrap(true); }},
        {"a bigger base font",
         [&] {
             QFont font = e.surface.font();
             font.setPointSize(font.pointSize() * 2);
             e.surface.setFont(font);
         }},
        {"bold on one paragraph",
         [&] {
             e.select(0, 200);
             e.surface.setSelFontStyle(fsBold);
         }},
        {"the whole text replaced", [&] { e.surface.setText(words + QStringLiteral("\r\n\r\n")); }},
        {"another document handed over",
         [&] {
             auto fresh = e.surface.newDocument();
             QTextCursor(fresh.get()).insertText(words + QStringLiteral("\nnext"));
             e.surface.replaceDocument(std::move(fresh), words.size() + 5);
         }},
        {"typing after the hand-over", [&] { undoableTyping(3, words); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        ASSERT_EQ(e.surface.lines().count(), laidOutLines()) << name;
        const int end = e.surface.documentEnd();
        e.surface.setSelStart(end);
        EXPECT_EQ(e.surface.caretPos().Y,
                  laidOutLines() - (e.surface.document()->lastBlock().length() <= 1 ? 0 : 1))
            << name;
        // And at the start of a paragraph in the middle, so that the caret's
        // line is asked for on both sides of where the next change falls.
        const QTextBlock middle =
            e.surface.document()->findBlockByNumber(e.surface.document()->blockCount() / 2);
        // Lines before the paragraph, counted straight from the layout. An empty or not yet filled
        // layout still stands for one line, hence the minimum of 1.
        int linesBefore = 0;
        for (QTextBlock b = e.surface.document()->begin(); b != middle; b = b.next())
            linesBefore += std::max(1, b.layout()->lineCount());
        e.surface.setSelStart(e.surface.fromDocumentPosition(middle.position()));
        EXPECT_EQ(e.surface.caretPos().Y, linesBefore) << name;
    }
}

// Lines of a long document are counted a slice at a time; a change between
// slices is counted too, and the total is the one counting all at once gives.
TEST(EditorSurface, LineCountsCatchUpInSlicesThroughChanges)
{
    // A thousand short paragraphs and an empty last one. None is wide enough to wrap, so lines and
    // paragraphs can be compared by number below.
    Editor e(QString(QStringLiteral("строка\r\n")).repeated(1000), true);
    QTextDocument* doc = e.surface.document();
    // A counter of the test's own, apart from the one the surface uses, so that its slices are
    // driven only by the calls here.
    LineCounts counts;
    EXPECT_FALSE(counts.catchUp(doc, 300));
    // One edit lands at the very start, in what the first slice has likely covered, and the other
    // at the end, which it has not reached. Both have to be in the final total.
    QTextCursor(doc).insertText(QStringLiteral("a\nb\nc\n"));
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\nконец"));
    // Starting at 1 and growing only when a call reports more to do, this ends as the number of
    // calls in the loop, the finishing one included.
    int slices = 1;
    while (!counts.catchUp(doc, 300))
        ++slices;
    EXPECT_GE(slices, 3);
    // The temporary counter has seen no slices and no edits, so it gives the total of a single
    // full count.
    EXPECT_EQ(counts.total(doc), LineCounts().total(doc));
    // With one line per paragraph, the lines before the last paragraph are as many as the
    // paragraphs before it.
    EXPECT_EQ(counts.before(doc, doc->blockCount() - 1), doc->blockCount() - 1);
}

TEST(EditorSurface, IndexOfIgnoresLetterCaseCyrillicIncluded)
{
    Editor e(crlf("Привет\r\nМИР\r\nмир"));
    EXPECT_EQ(e.surface.lines().indexOf(QStringLiteral("мир")), 1);
    EXPECT_EQ(e.surface.lines().indexOf(QStringLiteral("ПРИВЕТ")), 0);
    EXPECT_EQ(e.surface.lines().indexOf(QStringLiteral("ми")), -1);
}

TEST(EditorSurface, InsertAtLineStartAndPastTheEnd)
{
    // An index equal to the number of lines appends. After an unbroken last line the break goes in
    // front, so abc gives abc\r\nX; after abc\r\n the new line brings its own break. An index
    // beyond that, or a negative one, changes nothing.
    const struct
    {
        const char* text;
        int index;
        const char* result;
    } cases[] = {
        {"abc", 0, "X\r\nabc"}, {"abc", 1, "abc\r\nX"},       {"abc\r\n", 1, "abc\r\nX\r\n"},
        {"", 0, "X\r\n"},       {"a\r\nb", 1, "a\r\nX\r\nb"}, {"abc", 2, "abc"},
        {"abc", -1, "abc"},
    };
    for (const auto& c : cases) {
        Editor e(crlf(c.text));
        e.surface.lines().insert(c.index, QStringLiteral("X"));
        EXPECT_EQ(e.surface.text(), crlf(c.result)) << c.text << " @" << c.index;
    }
    Editor empty;
    // Adding to an empty editor ends the new line with a break, so the caret comes to rest at the
    // start of the empty line after it.
    empty.surface.lines().add(QStringLiteral("stamp"));
    EXPECT_EQ(empty.surface.text(), crlf("stamp\r\n"));
    EXPECT_EQ(empty.surface.caretPos().Y, 1);
    EXPECT_EQ(empty.surface.caretPos().X, 0);
}

TEST(EditorSurface, DeleteRemovesALineWithItsBreak)
{
    // The break removed is the one after the line. The last line of a\r\nb has none, so removing
    // it leaves a\r\n with the earlier break in place. Indexes out of range change nothing.
    const struct
    {
        const char* text;
        int index;
        const char* result;
    } cases[] = {
        {"a\r\nb\r\nc", 1, "a\r\nc"}, {"a\r\nb", 0, "b"},       {"a\r\nb", 1, "a\r\n"},
        {"a\r\nb", 5, "a\r\nb"},      {"a\r\nb", -1, "a\r\nb"},
    };
    for (const auto& c : cases) {
        Editor e(crlf(c.text));
        e.surface.lines().remove(c.index);
        EXPECT_EQ(e.surface.text(), crlf(c.result)) << c.text << " @" << c.index;
    }
}

// Every write is one undo step, and the steps before it stay.
TEST(EditorSurface, EveryWriteIsOneUndoStepAndKeepsTheHistoryBeforeIt)
{
    Editor e(crlf("abc"));
    // The caret goes to the end first, so that X is appended. The added line then needs a break
    // before it, and one undo has to take back that break together with the text.
    e.surface.setSelStart(3);
    e.surface.setSelText(QStringLiteral("X"));
    e.surface.lines().add(QStringLiteral("line"));
    e.surface.undo();
    EXPECT_EQ(e.surface.text(), crlf("abcX"));
    e.surface.undo();
    EXPECT_EQ(e.surface.text(), crlf("abc"));
    e.surface.redo();
    e.surface.redo();
    EXPECT_EQ(e.surface.text(), crlf("abcX\r\nline"));
}

TEST(EditorSurface, FindTextHonoursRangeCaseAndWholeWord)
{
    // Offsets for the results below: Word is at 0, word at 5, the break at 9 and 10, swordfish at
    // 11 with word inside it at 12, and the last word at 21. The pattern d\r\ns starts at 8, so a
    // search can run across a break.
    Editor e(crlf("Word word\r\nswordfish word"));
    const int all = e.surface.documentEnd();
    EXPECT_EQ(e.surface.findText("word", 0, all, EditorSurface::MatchCase), 5);
    EXPECT_EQ(e.surface.findText("word", 0, all, 0), 0);
    EXPECT_EQ(e.surface.findText("word", 6, all, EditorSurface::MatchCase), 12);
    EXPECT_EQ(
        e.surface.findText("word", 6, all, EditorSurface::MatchCase | EditorSurface::WholeWord),
        21);
    EXPECT_EQ(e.surface.findText("word", 6, 8, EditorSurface::MatchCase), -1);
    EXPECT_EQ(e.surface.findText("d\r\ns", 0, all, 0), 8);
}

TEST(EditorSurface, FindTextBackwardFindsTheLastOccurrenceEndingByTheLimit)
{
    // The limit bounds where a match ends, not where it starts. The word at 5 ends at 9, so a
    // limit of 12 admits it and a limit of 8 does not. Without letter case, limit 8 still finds
    // Word at 0, which ends at 4, while limit 3 is too short even for that.
    Editor e(crlf("Word word\r\nswordfish word"));
    const int all = e.surface.documentEnd();
    const int matchCase = EditorSurface::MatchCase;
    EXPECT_EQ(e.surface.findTextBackward("word", all, matchCase), 21);
    EXPECT_EQ(e.surface.findTextBackward("word", 21, matchCase), 12);
    EXPECT_EQ(e.surface.findTextBackward("word", 12, matchCase), 5);
    EXPECT_EQ(e.surface.findTextBackward("word", 8, matchCase), -1);
    EXPECT_EQ(e.surface.findTextBackward("word", 8, 0), 0);
    EXPECT_EQ(e.surface.findTextBackward("word", 21, matchCase | EditorSurface::WholeWord), 5);
    EXPECT_EQ(e.surface.findTextBackward("d\r\ns", all, 0), 8);
    EXPECT_EQ(e.surface.findTextBackward("word", 3, 0), -1);
}

TEST(EditorSurface, ReplacingIsAnEditThatUndoTakesBack)
{
    Editor e(crlf("one two three"));
    e.select(4, 3);
    e.surface.replaceSelection(QStringLiteral("2\r\n"));
    EXPECT_EQ(e.surface.text(), crlf("one 2\r\n three"));
    // The replacement began at 4 and is three characters long, with the break counted as two, so
    // the caret stands at 7 with nothing selected.
    EXPECT_EQ(e.surface.selStart(), 7);
    EXPECT_EQ(e.surface.selLength(), 0);
    e.surface.replaceRange(0, 3, QStringLiteral("1"));
    EXPECT_EQ(e.surface.text(), crlf("1 2\r\n three"));
    e.surface.undo();
    EXPECT_EQ(e.surface.text(), crlf("one 2\r\n three"));
    e.surface.undo();
    EXPECT_EQ(e.surface.text(), crlf("one two three"));
}

TEST(EditorSurface, SelectionAttributesReadAndWrite)
{
    Editor e(crlf("abc"));
    e.select(0, 2);
    e.surface.setSelFontStyle(fsBold | fsUnderline);
    e.surface.setSelColor(QColor(255, 0, 0));
    e.surface.setSelFontSize(14);
    e.surface.setSelFontName(QStringLiteral("DejaVu Serif"));
    // Reads back one of the two formatted characters; c, outside the written range, has to stay
    // plain.
    e.select(0, 1);
    EXPECT_EQ(e.surface.selFontStyle(), fsBold | fsUnderline);
    EXPECT_EQ(e.surface.selColor(), QColor(255, 0, 0));
    EXPECT_EQ(e.surface.selFontSize(), 14);
    EXPECT_EQ(e.surface.selFontName(), QStringLiteral("DejaVu Serif"));
    e.select(2, 1);
    EXPECT_EQ(e.surface.selFontStyle(), 0);

    // Semi-bold text (pasted from elsewhere) counts as bold, as it is saved.
    QTextCharFormat semiBold;
    semiBold.setFontWeight(QFont::DemiBold);
    // textCursor() returns a copy of the cursor, but the copy edits the same document, so the
    // format lands on the selected c.
    e.surface.control()->textCursor().mergeCharFormat(semiBold);
    EXPECT_EQ(e.surface.selFontStyle(), fsBold);

    e.select(0, 3);
    e.surface.setParagraphAlignment(Alignment::Center);
    EXPECT_EQ(e.surface.paragraphAlignment(), Alignment::Center);
}

TEST(ConvertSelection, KeepsEachCharactersFormat)
{
    Editor e(crlf("xx Ghbdtn yy"));
    // Only the first three letters of the word are bold. The conversion then covers all six, and
    // the boundary has to stay between the third and the fourth.
    e.select(3, 3);
    e.surface.setSelFontStyle(fsBold);
    e.select(3, 6);
    ConvertSelection(e.surface, convert::engToRus);
    EXPECT_EQ(e.surface.text(), crlf("xx Привет yy"));
    e.select(3, 1);
    EXPECT_EQ(e.surface.selFontStyle(), fsBold);
    e.select(5, 1);
    EXPECT_EQ(e.surface.selFontStyle(), fsBold);
    e.select(6, 1);
    EXPECT_EQ(e.surface.selFontStyle(), 0);
}

// A long text that takes the place of the whole document is written apart and
// handed over whole; it keeps each character's format and each paragraph's
// alignment, and leaves the caret at its start, where showing it costs no
// layout of the rest.
TEST(ConvertSelection, OfAWholeLongDocumentKeepsFormatsAlignmentAndCaret)
{
    const QString line = QStringLiteral("xx Ghbdtn yy\r\n");
    Editor e(line.repeated(8000) + QStringLiteral("end"));
    // A line is 14 characters with its break. Leaving off the last two ends the selection inside
    // paragraph 3999; with them it would end at the start of paragraph 4000 and touch that one
    // too.
    e.select(0, int(line.size()) * 4000 - 2);
    e.surface.setParagraphAlignment(Alignment::Center);
    e.select(3, 3);
    e.surface.setSelFontStyle(fsBold);
    e.surface.selectAll();
    ConvertSelection(e.surface, convert::engToRus);
    const QString converted = QStringLiteral("чч Привет нн\r\n");
    // Compared as a plain condition, so a failure does not print two texts of 112003 characters.
    EXPECT_TRUE(e.surface.text() == converted.repeated(8000) + QStringLiteral("утв"));
    EXPECT_EQ(e.surface.selStart(), 0);
    EXPECT_EQ(e.surface.selLength(), 0);
    e.select(3, 3);
    EXPECT_EQ(e.surface.selFontStyle(), fsBold);
    e.select(6, 1);
    EXPECT_EQ(e.surface.selFontStyle(), 0);
    for (const auto& [paragraph, alignment] : {std::pair{0, Alignment::Center},
                                               {3999, Alignment::Center},
                                               {4000, Alignment::Left},
                                               {8000, Alignment::Left}}) {
        // The converted line is again 14 characters, so multiplying by the paragraph number gives
        // the start of that paragraph. Numbers 3999 and 4000 stand on the two sides of the
        // alignment change.
        e.select(int(converted.size()) * paragraph, 0);
        EXPECT_EQ(e.surface.paragraphAlignment(), alignment) << paragraph;
    }
    EXPECT_EQ(e.surface.lines().count(), 8001);
}

TEST(ConvertSelection, AcrossLinesAndOutsideTheCodePage)
{
    // The letter é and the emoji have no place in the keyboard table and pass through unchanged.
    // The emoji takes two QChars, so it also shows that a surrogate pair is not split.
    Editor e(QStringLiteral("Руддщ é😀\r\nцщкдв"));
    e.surface.selectAll();
    ConvertSelection(e.surface, convert::rusToEng);
    EXPECT_EQ(e.surface.text(), QStringLiteral("Hello é😀\r\nworld"));

    Editor empty(crlf("keep"));
    QSignalSpy changes(&empty.surface, &EditorSurface::changed);
    ConvertSelection(empty.surface, convert::rusToEng);
    EXPECT_EQ(empty.surface.text(), crlf("keep"));
}

// A paragraph, a 2×2 table with a bold cell, and a paragraph after it.
void fillWithTable(EditorSurface& surface)
{
    QTextCursor cursor(surface.document());
    cursor.insertText(QStringLiteral("Ghbdtn"));
    QTextTable* table = cursor.insertTable(2, 2);
    const char* cells[] = {"vbh", "lheu", "ntcn", "cnjk"};
    // Cells are numbered row by row, so cell 1 is row 0, column 1, and it is the bold one.
    for (int cell = 0; cell < 4; ++cell) {
        QTextCharFormat format;
        format.setFontWeight(cell == 1 ? QFont::Bold : QFont::Normal);
        table->cellAt(cell / 2, cell % 2).firstCursorPosition().insertText(cells[cell], format);
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("rjytw"));
}

QTextTable* onlyTable(QTextDocument* document)
{
    // Gives null both when the document has no frame of its own or more than one and when its
    // single frame is not a table, so callers test one value for all these cases.
    const QList<QTextFrame*> frames = document->rootFrame()->childFrames();
    return frames.size() == 1 ? qobject_cast<QTextTable*>(frames.front()) : nullptr;
}

// Converted whole or across its cells, a table stays a table: its cells keep
// their place and formats, and undo and redo take the whole step.
TEST(ConvertSelection, KeepsTablesWholeAndAcrossCells)
{
    struct Case
    {
        // When false, the selection runs from 1 to one short of the end, so the first G and the
        // last w stay unconverted while everything between them, the cells included, changes.
        bool whole;
        const char* first;
        const char* last;
    } const cases[] = {{true, "Привет", "конец"}, {false, "Gривет", "конеw"}};
    for (const Case& c : cases) {
        Editor e;
        fillWithTable(e.surface);
        // HTML records the table and the formats as well as the text, so comparing it shows a loss
        // that plain text would hide.
        const QString before = e.surface.document()->toHtml();
        if (c.whole)
            e.surface.selectAll();
        else
            e.select(1, e.surface.documentEnd() - 2);
        ConvertSelection(e.surface, convert::engToRus);
        // Looked up after the conversion, so that the document now in the editor is the one
        // examined.
        QTextDocument* document = e.surface.document();
        QTextTable* table = onlyTable(document);
        ASSERT_NE(table, nullptr) << c.whole;
        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(table->columns(), 2);
        const char* cells[] = {"мир", "друг", "тест", "стол"};
        for (int cell = 0; cell < 4; ++cell) {
            const QTextBlock block =
                table->cellAt(cell / 2, cell % 2).firstCursorPosition().block();
            EXPECT_EQ(block.text(), QString::fromUtf8(cells[cell])) << cell;
            EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(),
                      cell == 1 ? QFont::Bold : QFont::Normal)
                << cell;
        }
        EXPECT_EQ(document->firstBlock().text(), QString::fromUtf8(c.first));
        EXPECT_EQ(document->lastBlock().text(), QString::fromUtf8(c.last));
        const QString converted = document->toHtml();

        e.surface.undo();
        EXPECT_EQ(e.surface.document()->toHtml(), before) << c.whole;
        e.surface.redo();
        EXPECT_EQ(e.surface.document()->toHtml(), converted) << c.whole;
        EXPECT_NE(onlyTable(e.surface.document()), nullptr);
    }
}

// The mirror, which turns the order of paragraphs round too, turns each
// paragraph of a document with a table round in its own place, empty ones included.
TEST(ConvertSelection, MirrorsATableDocumentParagraphByParagraph)
{
    Editor e;
    fillWithTable(e.surface);
    // A fresh cursor stands at position 0, so this puts ab and an empty paragraph before Ghbdtn.
    QTextCursor(e.surface.document()).insertText(QStringLiteral("ab\n\n"));
    e.surface.selectAll();
    ConvertSelection(e.surface, convert::mirror);
    EXPECT_EQ(e.surface.text(), crlf("ba\r\n\r\nntdbhG\r\nhbv\r\nuehl\r\nnctn\r\nkjnc\r\nwtyjr"));
    EXPECT_NE(onlyTable(e.surface.document()), nullptr);
}

// Formats travel with the characters that move (the mirror, across a line
// break that comes back as LF CR) and with the survivor of a collapsed run.
TEST(ConvertSelection, FormatsFollowMirroredAndCollapsedCharacters)
{
    // The positions are x 0, a 1, b 2, CR 3, LF 4, c 5, d 6 and y 7. Mirroring 1 to 6 swaps a and
    // d, so italic moves to 1 and bold to 6.
    Editor mirrored(crlf("xab\r\ncdy"));
    mirrored.select(1, 1);
    mirrored.surface.setSelFontStyle(fsBold);
    mirrored.select(6, 1);
    mirrored.surface.setSelFontStyle(fsItalic);
    mirrored.select(1, 6);
    ConvertSelection(mirrored.surface, convert::mirror);
    EXPECT_EQ(mirrored.surface.text(), crlf("xdc\r\nbay"));
    const int mirroredStyles[] = {0, fsItalic, 0, 0, 0, 0, fsBold, 0}; // x d c CR LF b a y
    for (int pos = 0; pos < 8; ++pos) {
        // These two positions are the halves of one paragraph break, not characters whose style
        // could be read.
        if (pos == 3 || pos == 4)
            continue;
        mirrored.select(pos, 1);
        EXPECT_EQ(mirrored.surface.selFontStyle(), mirroredStyles[pos]) << pos;
    }

    Editor collapsed(crlf("x   y"));
    // Only the last of the three spaces is bold. The space left after the collapse has to be bold,
    // which makes the last of the run the survivor.
    collapsed.select(3, 1);
    collapsed.surface.setSelFontStyle(fsBold);
    collapsed.surface.selectAll();
    ConvertSelection(collapsed.surface, convert::cleanUp);
    EXPECT_EQ(collapsed.surface.text(), crlf("x y"));
    const int collapsedStyles[] = {0, fsBold, 0};
    for (int pos = 0; pos < 3; ++pos) {
        collapsed.select(pos, 1);
        EXPECT_EQ(collapsed.surface.selFontStyle(), collapsedStyles[pos]) << pos;
    }
}

// Colours, highlight and links are formats like any other: a whole-document
// conversion keeps them on their characters.
TEST(ConvertSelection, OfTheWholeDocumentKeepsColoursHighlightAndLinks)
{
    Editor e(QStringLiteral("Red Ghbdtn link"));
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::red));
    marked.setBackground(QColor(Qt::yellow));
    QTextCursor cursor(e.surface.document());
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(marked);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org"));
    cursor.setPosition(11);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(link);
    e.surface.selectAll();
    ConvertSelection(e.surface, convert::engToRus);
    // A cursor's charFormat describes the character before it, hence the step of one to read the
    // character at the given position.
    const auto formatAt = [&](int position) {
        QTextCursor at(e.surface.document());
        at.setPosition(position + 1);
        return at.charFormat();
    };
    EXPECT_EQ(formatAt(1).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatAt(1).background().color(), QColor(Qt::yellow));
    EXPECT_EQ(formatAt(12).anchorHref(), QStringLiteral("https://example.org"));
    // The word between the red text and the link had no colour of its own and must not pick one up
    // from its neighbour.
    EXPECT_FALSE(formatAt(5).hasProperty(QTextFormat::ForegroundBrush));
}
