/*
 * Checks the bridge between the rtf::Document model and QTextDocument in both directions. Most
 * tests fill a document from a model with fillDocument, look at what Qt holds, and read it back
 * with readDocument to compare with the model. A shared sample with ten paragraphs covers
 * character, paragraph and list formats; the other tests build small documents for pictures,
 * default fonts, line breaks and empty content. The last test adds the RTF writer and reader to
 * the path.
 */
#include "RtfBridge.h"

#include "Reader.h"
#include "Writer.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QUrl>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

// A character format with its font spelled out. Reading a document back names a font on each run,
// so a model left without one would not compare equal after a round trip. Sizes are in half
// points: 24 is 12 pt.
rtf::CharFormat font(std::u16string name, int sizeHalfPoints = 24)
{
    rtf::CharFormat format;
    format.fontName = std::move(name);
    format.sizeHalfPoints = sizeHalfPoints;
    return format;
}

// The tests address these paragraphs by block number, for example 4 for the indented one and 6 to
// 9 for the lists, so a new paragraph belongs at the end or those numbers have to follow. Each
// becomes one block; none contains a soft line break, which would split it.
rtf::Document sampleDocument()
{
    // 21 half points is 10.5 pt, a size that would not survive rounding to whole points.
    rtf::CharFormat styled = font(u"DejaVu Serif", 21);
    styled.bold = styled.italic = styled.underline = styled.strike = true;
    styled.color = rtf::Color{200, 10, 30};
    rtf::CharFormat colored = font(u"DejaVu Sans Mono", 40);
    // Black set outright, to be kept apart from a run that sets no colour.
    colored.color = rtf::Color{0, 0, 0};
    rtf::CharFormat raised = font(u"DejaVu Sans");
    raised.position = rtf::VerticalPosition::Superscript;
    raised.smallCaps = true;
    raised.background = rtf::Color{255, 255, 0};
    rtf::CharFormat lowered = font(u"DejaVu Sans");
    lowered.position = rtf::VerticalPosition::Subscript;
    lowered.allCaps = lowered.hidden = true;
    lowered.underline = true;
    lowered.underlineStyle = rtf::UnderlineStyle::Wave;
    rtf::CharFormat link = font(u"DejaVu Sans");
    link.link = u"https://example.org/путь";
    link.underline = true;
    link.underlineStyle = rtf::UnderlineStyle::Dotted;

    rtf::ParagraphFormat indented;
    indented.alignment = rtf::Alignment::Justify;
    // Indents and spacing are in twips, 1440 to the inch. The negative first line makes a hanging
    // indent, a quarter of an inch to the left of the rest.
    indented.leftIndent = 1440;
    indented.rightIndent = 720;
    indented.firstLineIndent = -360;
    indented.spaceBefore = 120;
    indented.spaceAfter = 240;
    // With the multiple flag, 240 stands for single spacing, so 360 is one and a half lines.
    indented.lineSpacing = 360;
    indented.lineSpacingMultiple = true;
    indented.tabs = {{2880, rtf::TabKind::Right}, {4320, rtf::TabKind::Center}};
    rtf::ParagraphFormat exact;
    // A negative value without the flag is an exact line height: 300 twips, 15 pt.
    exact.lineSpacing = -300;
    exact.pageBreakBefore = true;
    rtf::ParagraphFormat item;
    item.list = 1;
    item.leftIndent = 720;
    item.firstLineIndent = -360;
    // Belongs to the same list as item, one level deeper, and stands between two items of the
    // outer level to test that their count goes on.
    rtf::ParagraphFormat subItem = item;
    subItem.listLevel = 1;
    subItem.leftIndent = 1440;
    rtf::ParagraphFormat bullet;
    bullet.list = 2;

    // The texts hold what is easily lost on the way: a no-break space, a tab, two control
    // characters, a character that takes two UTF-16 units, and a paragraph without runs.
    rtf::Document document{{
        {{rtf::Alignment::Center}, {{u"Заголовок", styled}}},
        {{rtf::Alignment::Right},
         {{u"no-break\u00A0space, tab\t", font(u"DejaVu Sans")},
          {u"ctrl\u0001\u001F, emoji \U0001F600", colored}}},
        {{rtf::Alignment::Left}, {}},
        {{rtf::Alignment::Justify}, {{u"last", font(u"DejaVu Sans", 2)}}},
        {indented, {{u"E=mc", font(u"DejaVu Sans")}, {u"2", raised}, {u"H", lowered}}},
        {exact, {{u"see ", font(u"DejaVu Sans")}, {u"site", link}}},
        {item, {{u"first", font(u"DejaVu Sans")}}},
        {subItem, {{u"nested", font(u"DejaVu Sans")}}},
        {item, {{u"second", font(u"DejaVu Sans")}}},
        {bullet, {{u"dot", font(u"DejaVu Sans")}}},
    }};
    // The position in this table plus one is the number used by the paragraphs. The second level
    // starts at 2, so the first number has to be carried through the document and not just assumed
    // to be 1.
    document.lists = {
        {{{rtf::ListNumbering::Decimal, 1, u"", u"."},
          {rtf::ListNumbering::LowerRoman, 2, u"(", u")"}}},
        {{{rtf::ListNumbering::Bullet, 1, u"▪", u""}}},
    };
    return document;
}

TEST(RtfBridge, FillThenReadGivesTheSameDocument)
{
    QTextDocument document;
    const rtf::Document model = sampleDocument();
    fillDocument(document, model);
    EXPECT_EQ(document.blockCount(), 10);
    EXPECT_EQ(readDocument(document), model);
}

TEST(RtfBridge, FormatsTakeTheirPlacesInQt)
{
    QTextDocument document;
    fillDocument(document, sampleDocument());
    // The indented paragraph with "E=mc", "2" and "H".
    const QTextBlock formulas = document.findBlockByNumber(4);
    EXPECT_EQ(formulas.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_GT(formulas.blockFormat().leftMargin(), 0);
    EXPECT_LT(formulas.blockFormat().textIndent(), 0);
    EXPECT_EQ(formulas.blockFormat().tabPositions().size(), 2);
    QTextCursor cursor(formulas);
    // charFormat() gives the format of the character before the cursor. "E=mc" has four
    // characters, so position 5 is just behind the raised "2".
    cursor.setPosition(formulas.position() + 5);
    EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(cursor.charFormat().fontCapitalization(), QFont::SmallCaps);
    const QTextBlock link = document.findBlockByNumber(5);
    EXPECT_EQ(link.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    // "see " takes four characters, so position 6 is two letters into the link.
    cursor.setPosition(link.position() + 6);
    EXPECT_TRUE(cursor.charFormat().isAnchor());
    EXPECT_EQ(cursor.charFormat().anchorHref(), QStringLiteral("https://example.org/путь"));
    // One QTextList per list and level; the items of a level count on.
    const QTextList* first = document.findBlockByNumber(6).textList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, document.findBlockByNumber(8).textList());
    EXPECT_EQ(first->count(), 2);
    EXPECT_EQ(first->format().style(), QTextListFormat::ListDecimal);
    // The nested item between them has a list of its own, so block 8 is the second item here and
    // not the third.
    EXPECT_EQ(first->itemText(document.findBlockByNumber(8)), QStringLiteral("2."));
    const QTextList* nested = document.findBlockByNumber(7).textList();
    ASSERT_NE(nested, nullptr);
    // Qt 6.4 lists count from 1; the file's first number is kept for saving.
    EXPECT_EQ(nested->itemText(document.findBlockByNumber(7)), QStringLiteral("(i)"));
    // The bullet character "▪" of the second list is matched to the nearest style Qt offers, the
    // square.
    EXPECT_EQ(document.findBlockByNumber(9).textList()->format().style(),
              QTextListFormat::ListSquare);
}

// Encodes a plain image in memory, so the tests need no picture file. The buffer writes straight
// into bytes.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(RtfBridge, PicturesShowAtTheirSizeAndKeepTheirBytes)
{
    const QByteArray png = pngBytes(4, 3);
    rtf::Document model;
    rtf::CharFormat shown = font(u"DejaVu Sans");
    shown.picture = 1;
    // The size shown, 1440 by 720 twips, has other proportions than the 4 by 3 pixels, so a width
    // and height taken from the image itself would fail the check below.
    model.pictures = {{rtf::PictureFormat::Png, png.toStdString(), 1440, 720}};
    model.paragraphs = {{{}, {{u"a", font(u"DejaVu Sans")}, {u"\uFFFC", shown}}}};
    QTextDocument document;
    fillDocument(document, model);
    QTextCursor cursor(&document);
    // Position 1 is the picture character after "a"; the cursor goes behind it, because
    // charFormat() looks at the character before.
    cursor.setPosition(2);
    ASSERT_TRUE(cursor.charFormat().isImageFormat());
    // Comparing the ratio of 1440 to 720 keeps the check free of the screen resolution used for
    // the conversion to pixels.
    EXPECT_DOUBLE_EQ(cursor.charFormat().toImageFormat().width(),
                     2 * cursor.charFormat().toImageFormat().height());
    EXPECT_EQ(readDocument(document), model);

    // Copied into another document, as copy and paste do, the picture goes along.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextDocument other;
    QTextCursor(&other).insertFragment(all.selection());
    EXPECT_EQ(readDocument(other), model);

    // An image put in as a decoded image, as a paste does, is saved as PNG.
    QTextDocument pasted;
    pasted.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted")),
                       QImage::fromData(png));
    QTextImageFormat image;
    image.setName(QStringLiteral("pasted"));
    QTextCursor(&pasted).insertImage(image);
    const rtf::Document read = readDocument(pasted);
    ASSERT_EQ(read.pictures.size(), 1u);
    // The image is encoded anew when it is read, so the bytes may differ from those of png;
    // decoding them and looking at the size does not depend on that.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(read.pictures[0].bytes)).size(),
              QSize(4, 3));
}

TEST(RtfBridge, GenericFamilyIsWrittenAsTheRealFont)
{
    QTextDocument document;
    // "Sans Serif" is a generic name that the system resolves to an installed font. Which one
    // depends on the machine, so the test asks just for a name that is neither this one nor empty.
    document.setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
    QTextCursor(&document).insertText(QStringLiteral("plain"));
    const std::u16string family =
        readDocument(document).paragraphs.at(0).runs.at(0).format.fontName;
    EXPECT_NE(family, u"Sans Serif");
    EXPECT_FALSE(family.empty());
}

TEST(RtfBridge, SoftLineBreakBecomesAParagraphBreakWithTheSameAlignment)
{
    QTextDocument document;
    fillDocument(document,
                 {{{{rtf::Alignment::Center}, {{u"one\u2028two", font(u"DejaVu Sans")}}}}});
    ASSERT_EQ(document.blockCount(), 2);
    // U+2028 breaks a line within a paragraph and U+2029 ends one. The text comes back with the
    // second in place of the first, and each half keeps the centring of the paragraph it was cut
    // from.
    EXPECT_EQ(document.toRawText(), QStringLiteral("one\u2029two"));
    EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(RtfBridge, FillReplacesTheWholeContent)
{
    QTextDocument document;
    // Three paragraphs of old text, so leftovers would show in the block count as well as in the
    // text.
    QTextCursor(&document).insertText(QStringLiteral("old\nlines\nhere"));
    fillDocument(document, {{{{rtf::Alignment::Right}, {{u"new", font(u"DejaVu Sans")}}}}});
    ASSERT_EQ(document.blockCount(), 1);
    EXPECT_EQ(document.toRawText(), QStringLiteral("new"));
    // The mask leaves out the vertical and other bits that may be set along with the horizontal
    // alignment.
    EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(RtfBridge, EmptyModelLeavesOneEmptyParagraph)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("text"));
    // A QTextDocument has at least one block even when it is empty, so a model without paragraphs
    // comes back with one that has no runs.
    fillDocument(document, {});
    const rtf::Document read = readDocument(document);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    EXPECT_TRUE(read.paragraphs[0].runs.empty());
}

TEST(RtfBridge, UnsetFormatsComeFromTheDefaultFont)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    QTextCursor(&document).insertText(QStringLiteral("plain"));
    // The text was inserted without a format, so the reading has to resolve it against the default
    // font; filling that back in makes the result explicit. 11 pt become 22 half points.
    fillDocument(document, readDocument(document));
    const rtf::Document read = readDocument(document);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(read.paragraphs[0].runs[0], (rtf::Run{u"plain", font(u"DejaVu Sans", 22)}));
}

TEST(RtfBridge, RunWithoutFontNameTakesTheDefaultFont)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    fillDocument(document, {{{{rtf::Alignment::Left}, {{u"x", rtf::CharFormat{}}}}}});
    const rtf::Document read = readDocument(document);
    // Just the name is taken from the default font. The size is the model's own 24 half points,
    // not the 20 that the font's 10 pt would give.
    EXPECT_EQ(read.paragraphs.at(0).runs.at(0).format, font(u"DejaVu Serif", 24));
}

// The editor's whole path: RTF file in, document shown, document saved, read again.
TEST(RtfBridge, RtfThroughTheEditorAndBack)
{
    QTextDocument document;
    fillDocument(document, sampleDocument());
    // The comparison at the end is with the sample itself, so whatever filling, reading, writing
    // or parsing drops along the way shows up.
    const std::string saved = rtf::writeDocument(readDocument(document));
    QTextDocument reopened;
    fillDocument(reopened, rtf::readDocument(saved).document);
    EXPECT_EQ(readDocument(reopened), sampleDocument());
}

} // namespace
