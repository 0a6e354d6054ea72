#include "LazyLayout.h"
#include "EditorSurface.h"
#include "ParagraphPieces.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace velmor;

namespace {

struct Editor
{
    EditorControl control;
    EditorSurface surface{&control};

    Editor()
    {
        control.resize(400, 300);
        control.show();
    }
    LazyLayout* layout() const
    {
        return qobject_cast<LazyLayout*>(surface.document()->documentLayout());
    }
};

QString words(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("слово%1 word ").arg(i);
    return text;
}

// Where each laid-out line of `block` starts in the text and on the page.
std::vector<std::pair<int, qreal>> linesOf(const QTextBlock& block)
{
    block.document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    std::vector<std::pair<int, qreal>> lines;
    for (int i = 0; i < layout->lineCount(); ++i)
        lines.emplace_back(layout->lineAt(i).textStart(),
                           std::round(layout->position().x() + layout->lineAt(i).x()));
    return lines;
}

} // namespace

// The lazy layout breaks and places every line of a formatted paragraph where
// Qt's own layout does, at the same width.
TEST(LazyLayout, BreaksAndPlacesLinesAsQtsOwnLayoutDoes)
{
    const std::vector<std::pair<const char*, std::function<void(QTextCursor&)>>> formats = {
        {"plain", [](QTextCursor&) {}},
        {"centred",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setAlignment(Qt::AlignHCenter);
             c.mergeBlockFormat(f);
         }},
        {"right",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setAlignment(Qt::AlignRight);
             c.mergeBlockFormat(f);
         }},
        {"justified",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setAlignment(Qt::AlignJustify);
             c.mergeBlockFormat(f);
         }},
        {"margins and first-line indent",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setLeftMargin(30);
             f.setRightMargin(45);
             f.setTextIndent(25);
             f.setIndent(1);
             c.mergeBlockFormat(f);
         }},
        {"numbered list item", [](QTextCursor& c) { c.createList(QTextListFormat::ListDecimal); }},
        {"bulleted list item", [](QTextCursor& c) { c.createList(QTextListFormat::ListDisc); }},
        {"large bold run",
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::StartOfBlock);
             c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 5);
             QTextCharFormat f;
             f.setFontPointSize(22);
             f.setFontWeight(QFont::Bold);
             c.mergeCharFormat(f);
         }},
    };
    for (const auto& [name, apply] : formats) {
        SCOPED_TRACE(name);
        QTextDocument lazy;
        lazy.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        installDocumentLayout(lazy);
        ASSERT_TRUE(qobject_cast<LazyLayout*>(lazy.documentLayout()));
        QTextCursor cursor(&lazy);
        cursor.insertText(QStringLiteral("short\n") + words(40) + QStringLiteral("\nend"));
        cursor.setPosition(lazy.findBlockByNumber(1).position() + 3);
        apply(cursor);
        std::unique_ptr<QTextDocument> qt(lazy.clone());
        ASSERT_FALSE(qobject_cast<LazyLayout*>(qt->documentLayout()));
        lazy.setTextWidth(330);
        qt->setTextWidth(330);
        for (int i = 0; i < lazy.blockCount(); ++i)
            EXPECT_EQ(linesOf(lazy.findBlockByNumber(i)), linesOf(qt->findBlockByNumber(i)))
                << "paragraph " << i;
    }
}

// Past 33.5 million pixels Qt's fixed-point coordinates end; the lazy layout
// still places, finds, shows and scrolls to the text there.
TEST(LazyLayout, ShowsAndFindsTextPastTheFixedPointLimit)
{
    Editor e;
    QTextDocument* doc = e.surface.document();
    ASSERT_TRUE(e.layout());
    QTextBlockFormat tall;
    tall.setTopMargin(100000);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (int i = 0; i < 400; ++i) {
        cursor.insertBlock(tall);
        cursor.insertText(QStringLiteral("абзац %1").arg(i));
    }
    cursor.endEditBlock();
    const QTextBlock last = doc->lastBlock();
    const QRectF rect = doc->documentLayout()->blockBoundingRect(last);
    EXPECT_GT(rect.top(), 35e6);
    EXPECT_GE(doc->documentLayout()->documentSize().height(), rect.bottom());

    const QPointF inText = rect.topLeft() + QPointF(doc->documentMargin() + 1,
                                                    100000 + last.layout()->lineAt(0).height() / 2);
    EXPECT_EQ(doc->documentLayout()->hitTest(inText, Qt::FuzzyHit), last.position());

    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    e.control.setTextCursor(end);
    e.control.ensureCursorVisible();
    const QRect caret = e.control.cursorRect();
    EXPECT_TRUE(e.control.viewport()->rect().contains(caret.center())) << caret.y();

    // The text there is drawn: dark pixels on the line of the caret.
    const QImage shown = e.control.viewport()->grab().toImage();
    int dark = 0;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = caret.top(); y < caret.bottom(); ++y)
            dark += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
}

// A paragraph's place is the sum of the heights before it, through every
// kind of change, and an edit moves the following paragraphs by what it
// changed of the height.
TEST(LazyLayout, EditsMoveTheFollowingParagraphsByTheHeightTheyChanged)
{
    Editor e;
    e.surface.setWordWrap(true);
    e.surface.setText(QString(words(12) + QStringLiteral("\r\n")).repeated(200));
    QTextDocument* doc = e.surface.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    auto checkPlaces = [&] {
        qreal top = doc->documentMargin();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QRectF r = layout->blockBoundingRect(b);
            ASSERT_EQ(r.top(), top) << "paragraph " << b.blockNumber();
            top = r.bottom();
        }
        EXPECT_EQ(layout->documentSize().height(), top + doc->documentMargin());
    };
    checkPlaces();
    const qreal firstBefore = layout->blockBoundingRect(doc->begin()).height();
    const qreal farBefore = layout->blockBoundingRect(doc->findBlockByNumber(150)).top();
    QTextCursor typing(doc);
    typing.insertText(words(20));
    const qreal grown = layout->blockBoundingRect(doc->begin()).height() - firstBefore;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(layout->blockBoundingRect(doc->findBlockByNumber(150)).top(), farBefore + grown);

    typing.insertText(QStringLiteral("\nновый\nабзац\n"));
    checkPlaces();
    typing.setPosition(10);
    typing.setPosition(doc->findBlockByNumber(40).position() + 5, QTextCursor::KeepAnchor);
    typing.removeSelectedText();
    checkPlaces();
    e.surface.undo();
    checkPlaces();
    e.surface.setWordWrap(false);
    checkPlaces();
}

// A long document is laid out where it is shown at once and the rest in
// idle time; the line counts are exact once it is done.
TEST(LazyLayout, LaysOutTheShownPartAtOnceAndTheRestInIdleTime)
{
    Editor e;
    e.surface.setWordWrap(true);
    e.surface.setText(QString(words(10) + QStringLiteral("\r\n")).repeated(4000));
    const QTextDocument* doc = e.surface.document();
    EXPECT_FALSE(wholeDocumentLaidOut(*doc));
    EXPECT_FALSE(e.surface.lines().countReady());
    EXPECT_EQ(doc->lastBlock().layout()->lineCount(), 0);
    const QImage shown = e.control.viewport()->grab().toImage();
    EXPECT_GT(doc->firstBlock().layout()->lineCount(), 1);
    // Each shown paragraph is drawn at its own place: text down to the bottom.
    int darkRows = 0;
    for (int y = 0; y < shown.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < shown.width() && !dark; ++x)
            dark = qGray(shown.pixel(x, y)) < 100;
        darkRows += dark;
    }
    EXPECT_GT(darkRows, shown.height() / 2);

    QTRY_VERIFY_WITH_TIMEOUT(wholeDocumentLaidOut(*doc), 60000);
    EXPECT_TRUE(e.surface.lines().countReady());
    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    EXPECT_EQ(e.surface.lines().count(), lines - 1); // the empty last line is not counted
}

// Only Qt's layout draws tables: a document that holds one keeps it, and one
// that comes to hold one is handed to it.
TEST(LazyLayout, DocumentsWithTablesKeepQtsLayout)
{
    Editor e;
    ASSERT_TRUE(e.layout());
    QTextCursor(e.surface.document()).insertTable(2, 2);
    QTRY_VERIFY(!e.layout());
    EXPECT_GT(e.surface.document()->documentLayout()->documentSize().height(), 0);

    auto fresh = e.surface.newDocument();
    QTextCursor(fresh.get()).insertTable(1, 1);
    e.surface.replaceDocument(std::move(fresh), 2);
    EXPECT_FALSE(e.layout());

    auto plain = e.surface.newDocument();
    QTextCursor(plain.get()).insertText(QStringLiteral("текст"));
    e.surface.replaceDocument(std::move(plain), 5);
    EXPECT_TRUE(e.layout());
}

// An image in the text takes the room its format asks for.
TEST(LazyLayout, ImagesTakeTheirRoomInTheLine)
{
    Editor e;
    QTextDocument* doc = e.surface.document();
    QImage red(40, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red")), red);
    QTextCursor cursor(doc);
    cursor.insertText(QStringLiteral("до "));
    QTextImageFormat image;
    image.setName(QStringLiteral("red"));
    cursor.insertImage(image);
    cursor.insertText(QStringLiteral(" после"));
    const QRectF rect = doc->documentLayout()->blockBoundingRect(doc->firstBlock());
    EXPECT_GE(rect.height(), 90);
    const QTextLine line = doc->firstBlock().layout()->lineAt(0);
    EXPECT_GE(line.naturalTextWidth(), 40);
    const QImage shown = e.control.viewport()->grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            redPixels += shown.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_EQ(redPixels, 40 * 90);
}

namespace {

// An editor holding a short paragraph, one of about `length` characters of
// words, and another short one, with word wrap on.
struct LongParagraph : Editor
{
    explicit LongParagraph(int length)
    {
        surface.setWordWrap(true);
        QString text = words(length / 12);
        surface.setText(QStringLiteral("начало\r\n") + text + QStringLiteral("\r\nконец"));
        control.viewport()->grab();
    }
    QTextBlock paragraph() const { return surface.document()->findBlockByNumber(1); }
    // The part of the document the view shows.
    QRectF shown() const
    {
        return QRectF(control.horizontalScrollBar()->value(), control.verticalScrollBar()->value(),
                      control.viewport()->width(), control.viewport()->height());
    }
    // Where the caret is drawn at `inParagraph` in the long paragraph.
    QRectF caretAt(int inParagraph) const
    {
        return layout()->caretRect(paragraph().position() + inParagraph);
    }
    int laidOutPieces() const
    {
        const auto& list = pieces::piecesOf(paragraph())->list;
        return int(std::count_if(list.begin(), list.end(),
                                 [](const pieces::Piece& piece) { return !piece.dirty; }));
    }
    // The caret's line as the status line shows it.
    int caretLine() const { return surface.caretPos().Y; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&control, key, modifiers);
    }
};

} // namespace

// A long paragraph is laid out in pieces of its own; its lines read, count and
// join up as any paragraph's do.
TEST(LazyLayout, LongParagraphsAreLaidOutInPiecesThatReadAsItsLines)
{
    LongParagraph e(60000);
    const QTextBlock paragraph = e.paragraph();
    e.surface.document()->documentLayout()->blockBoundingRect(paragraph);
    EXPECT_EQ(paragraph.layout()->lineCount(), 0);
    const int lines = paragraphLineCount(paragraph);
    EXPECT_GT(lines, 100);
    EXPECT_EQ(e.surface.lines().count(), lines + 2);
    QString joined;
    for (int i = 1; i <= lines; ++i)
        joined += e.surface.lines().at(i);
    EXPECT_EQ(joined, paragraph.text());
    EXPECT_EQ(e.surface.lines().at(lines + 1), QStringLiteral("конец"));
}

// Typing in the middle of a long paragraph: the text, the undo step, the
// caret's line and the place it is shown at follow.
TEST(LazyLayout, TypingInALongParagraphKeepsTheCaretItsLineAndOneUndoStep)
{
    LongParagraph e(60000);
    const QString before = e.surface.text();
    const int middle = 8 + 30000;
    e.surface.setSelStart(middle);
    e.control.setFocus();
    QTest::keyClicks(&e.control, QStringLiteral("xyz"));
    EXPECT_EQ(e.surface.text(), before.left(middle) + QStringLiteral("xyz") + before.mid(middle));
    EXPECT_EQ(e.surface.selStart(), middle + 3);
    const int line = e.caretLine();
    EXPECT_EQ(e.surface.lines().lineOf(middle + 3), line);
    const int lineStart = e.surface.lines().lineStart(line);
    EXPECT_LE(lineStart, middle + 3);
    EXPECT_GE(lineStart + e.surface.lines().lineLength(line), middle + 3);

    auto* layout = e.layout();
    const QRectF caret =
        layout->caretRect(e.surface.document()->findBlockByNumber(1).position() + 30000 + 3);
    const QRectF view(e.control.horizontalScrollBar()->value(),
                      e.control.verticalScrollBar()->value(), e.control.viewport()->width(),
                      e.control.viewport()->height());
    EXPECT_TRUE(view.contains(caret.center())) << caret.y() << " " << view.y();

    e.surface.undo();
    EXPECT_EQ(e.surface.text(), before);
}

// Up and Down move a line in a long paragraph and across its ends, Home and
// End to the ends of the caret's line, Shift selecting.
TEST(LazyLayout, ArrowsHomeAndEndMoveByTheLinesOfALongParagraph)
{
    LongParagraph e(30000);
    e.control.setFocus();
    e.surface.setSelStart(0);
    e.press(Qt::Key_Down);
    EXPECT_EQ(e.caretLine(), 1);
    for (int i = 0; i < 5; ++i)
        e.press(Qt::Key_Down);
    EXPECT_EQ(e.caretLine(), 6);
    e.press(Qt::Key_End);
    const int end = e.surface.lines().lineStart(6) + e.surface.lines().lineLength(6);
    EXPECT_TRUE(e.surface.selStart() == end || e.surface.selStart() == end - 1);
    e.press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(e.surface.selStart(), e.surface.lines().lineStart(6));
    EXPECT_GT(e.surface.selLength(), 0);
    e.press(Qt::Key_Up);
    EXPECT_EQ(e.caretLine(), 5);
    for (int i = 0; i < 5; ++i)
        e.press(Qt::Key_Up);
    EXPECT_EQ(e.caretLine(), 0);

    const int last = e.surface.lines().count() - 1;
    e.surface.setSelStart(e.surface.lines().lineStart(last));
    e.press(Qt::Key_Up);
    EXPECT_EQ(e.caretLine(), last - 1);
}

// One unbroken word of many thousand characters is broken into lines.
TEST(LazyLayout, AnUnbrokenWordIsBrokenIntoLines)
{
    Editor e;
    e.surface.setWordWrap(true);
    e.surface.setText(QString(50000, QLatin1Char('x')));
    const QTextBlock word = e.surface.document()->firstBlock();
    e.surface.document()->documentLayout()->blockBoundingRect(word);
    EXPECT_GT(paragraphLineCount(word), 50000 / 80);
    for (int i = 0; i < paragraphLineCount(word); ++i)
        ASSERT_LE(paragraphLine(word, i).first.naturalTextWidth(), e.control.viewport()->width());
}

// A long paragraph shown is laid out only where it is shown; the idle-time
// pass, or a whole layout, lays out the rest, into the same lines.
TEST(LazyLayout, ALongParagraphIsLaidOutWhereItIsShownAndTheRestLater)
{
    const std::vector<std::pair<const char*, std::function<void(const QTextDocument&)>>> ways = {
        {"in idle time",
         [](const QTextDocument& doc) {
             QTRY_VERIFY_WITH_TIMEOUT(wholeDocumentLaidOut(doc), 60000);
         }},
        {"at once", [](const QTextDocument& doc) { layOutWholeDocument(doc); }},
    };
    std::vector<int> lineStarts[2];
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(ways[way].first);
        LongParagraph e(200000);
        const QTextBlock paragraph = e.paragraph();
        const pieces::Pieces* pieces = pieces::piecesOf(paragraph);
        ASSERT_TRUE(pieces);
        ASSERT_GT(pieces->list.size(), 50u);
        // Shown again far into the paragraph.
        e.surface.setSelStart(8 + 150000);
        e.control.viewport()->grab();
        EXPECT_FALSE(wholeDocumentLaidOut(*e.surface.document()));
        const qreal top = e.layout()->blockBoundingRect(paragraph).top();
        const QRectF atCaret = e.caretAt(150000);
        for (const pieces::Piece& piece : pieces->list) {
            SCOPED_TRACE(piece.start);
            ASSERT_EQ(piece.dirty, !piece.layout);
            const QRectF place(0, top + piece.top, 1e9, piece.height);
            // The first is laid out to estimate the height of the others.
            if (!piece.dirty && piece.start > 0)
                EXPECT_TRUE(place.intersects(e.shown()) || place.intersects(atCaret));
        }
        EXPECT_GE(e.laidOutPieces(), 2);
        EXPECT_LE(e.laidOutPieces(), 6);

        ways[way].second(*e.surface.document());
        EXPECT_EQ(e.laidOutPieces(), int(pieces->list.size()));
        EXPECT_TRUE(e.layout()->complete());
        for (int i = 0; i < paragraphLineCount(paragraph); ++i) {
            const auto [line, offset] = paragraphLine(paragraph, i);
            lineStarts[way].push_back(offset + line.textStart());
        }
        EXPECT_EQ(e.surface.lines().count(), int(lineStarts[way].size()) + 2);
    }
    EXPECT_EQ(lineStarts[0], lineStarts[1]);
}

// Far into a long paragraph that is not laid out above what is shown, a click
// lands on the character under it, the arrows move a line across the ends of
// pieces, and a page down moves the caret and the view a page.
TEST(LazyLayout, ClicksAndKeysFarIntoALongParagraphLayOutOnlyWhatTheyReach)
{
    LongParagraph e(200000);
    e.control.setFocus();
    e.surface.setSelStart(8 + 150000);
    e.control.viewport()->grab();
    const int before = e.laidOutPieces();

    const int target = 150000 - 70; // a line or two further up
    const QRectF place = e.caretAt(target);
    ASSERT_TRUE(e.shown().contains(place.center()));
    QTest::mouseClick(e.control.viewport(), Qt::LeftButton, {},
                      (place.center() - e.shown().topLeft()).toPoint());
    EXPECT_EQ(e.surface.selStart(), 8 + target);

    // The last line of the caret's piece and the first of the next.
    const pieces::Pieces& pieces = *pieces::piecesOf(e.paragraph());
    const pieces::Piece& piece = pieces.list[pieces.indexAt(target)];
    const int lastLineStart =
        piece.start + piece.layout->lineAt(piece.layout->lineCount() - 1).textStart();
    e.surface.setSelStart(8 + lastLineStart + 2);
    const qreal x = e.caretAt(lastLineStart + 2).x();
    e.press(Qt::Key_Down);
    const int below = e.surface.selStart() - 8;
    EXPECT_GE(below, piece.start + piece.length);
    EXPECT_NEAR(e.caretAt(below).x(), x, 12);
    EXPECT_NEAR(e.caretAt(below).top(), e.caretAt(lastLineStart + 2).bottom(), 1);
    e.press(Qt::Key_Up);
    EXPECT_EQ(e.surface.selStart(), 8 + lastLineStart + 2);

    const qreal scrolled = e.shown().top();
    const qreal caretTop = e.caretAt(lastLineStart + 2).top();
    e.press(Qt::Key_PageDown);
    const int paged = e.surface.selStart() - 8;
    const qreal page = e.control.viewport()->height();
    EXPECT_NEAR(e.caretAt(paged).top() - caretTop, page, e.caretAt(paged).height() + 1);
    EXPECT_NEAR(e.shown().top() - scrolled, page, e.caretAt(paged).height() + 1);
    EXPECT_TRUE(e.shown().contains(e.caretAt(paged).center()));
    e.press(Qt::Key_PageUp);
    EXPECT_EQ(e.surface.selStart(), 8 + lastLineStart + 2);

    // None of it laid out the paragraph above what was shown.
    EXPECT_LE(e.laidOutPieces(), before + 3);
    EXPECT_FALSE(e.layout()->complete());
}

// Shown far into a long paragraph whose lines vary in length, the text stays
// where it is on the screen while what is above it is laid out to heights
// other than estimated, in idle time or at once.
TEST(LazyLayout, WhatIsShownStaysPutWhileTheParagraphAboveIsLaidOut)
{
    const std::vector<std::pair<const char*, std::function<void(const QTextDocument&)>>> ways = {
        {"in idle time",
         [](const QTextDocument& doc) {
             QTRY_VERIFY_WITH_TIMEOUT(wholeDocumentLaidOut(doc), 60000);
         }},
        {"at once",
         [](const QTextDocument& doc) {
             layOutWholeDocument(doc);
             QCoreApplication::processEvents();
         }},
    };
    for (const auto& [name, layOutTheRest] : ways) {
        SCOPED_TRACE(name);
        Editor e;
        e.surface.setWordWrap(true);
        // Short words first, long ones later: the first piece tells the
        // rest's height badly.
        QString text;
        for (int i = 0; text.size() < 200000; ++i)
            text += i < 3000 ? QStringLiteral("a b ") : QStringLiteral("слово%1 длиннее ").arg(i);
        e.surface.setText(QStringLiteral("начало\r\n") + text);
        e.control.viewport()->grab();
        const QTextBlock paragraph = e.surface.document()->findBlockByNumber(1);
        const int at = 150000;
        e.surface.setSelStart(8 + at);
        e.control.viewport()->grab();
        auto onScreen = [&] {
            return e.layout()->caretRect(paragraph.position() + at).top() -
                   e.control.verticalScrollBar()->value();
        };
        const qreal before = onScreen();
        const qreal estimated = e.layout()->blockBoundingRect(paragraph).height();
        layOutTheRest(*e.surface.document());
        ASSERT_TRUE(wholeDocumentLaidOut(*e.surface.document()));
        // The estimate was off by pages, and what is shown did not move.
        EXPECT_GT(std::abs(e.layout()->blockBoundingRect(paragraph).height() - estimated), 1000);
        EXPECT_NEAR(onScreen(), before, 2);
        EXPECT_EQ(e.surface.selStart(), 8 + at);
    }
}

// A caret a command puts far into a long paragraph, as Find does, is shown,
// the text around it laid out as it is drawn.
TEST(LazyLayout, ACaretPutFarIntoALongParagraphIsShown)
{
    for (const int far : {60000, 150000, 199000}) {
        LongParagraph e(200000);
        e.surface.setSelStart(8 + far);
        e.surface.setSelLength(0);
        e.control.viewport()->grab();
        QCoreApplication::processEvents();
        e.control.viewport()->grab();
        EXPECT_TRUE(e.shown().contains(e.caretAt(far).center()))
            << far << " caret " << e.caretAt(far).top() << " shown " << e.shown().top();
    }
}
