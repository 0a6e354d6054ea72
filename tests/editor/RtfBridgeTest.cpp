#include "RtfBridge.h"

#include "Reader.h"
#include "Writer.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

rtf::CharFormat font(std::u16string name, int sizeHalfPoints = 24)
{
    rtf::CharFormat format;
    format.fontName = std::move(name);
    format.sizeHalfPoints = sizeHalfPoints;
    return format;
}

rtf::Document sampleDocument()
{
    rtf::CharFormat styled = font(u"DejaVu Serif", 21);
    styled.bold = styled.italic = styled.underline = styled.strike = true;
    styled.color = rtf::Color{200, 10, 30};
    rtf::CharFormat colored = font(u"DejaVu Sans Mono", 40);
    colored.color = rtf::Color{0, 0, 0};
    return {{
        {rtf::Alignment::Center, {{u"Заголовок", styled}}},
        {rtf::Alignment::Right,
         {{u"no-break\u00A0space, tab\t", font(u"DejaVu Sans")},
          {u"ctrl\u0001\u001F, emoji \U0001F600", colored}}},
        {rtf::Alignment::Left, {}},
        {rtf::Alignment::Justify, {{u"last", font(u"DejaVu Sans", 2)}}},
    }};
}

TEST(RtfBridge, FillThenReadGivesTheSameDocument)
{
    QTextDocument document;
    const rtf::Document model = sampleDocument();
    fillDocument(document, model);
    EXPECT_EQ(document.blockCount(), 4);
    EXPECT_EQ(readDocument(document), model);
}

TEST(RtfBridge, SoftLineBreakBecomesAParagraphBreakWithTheSameAlignment)
{
    QTextDocument document;
    fillDocument(document, {{{rtf::Alignment::Center, {{u"one\u2028two", font(u"DejaVu Sans")}}}}});
    ASSERT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.toRawText(), QStringLiteral("one\u2029two"));
    EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(RtfBridge, FillReplacesTheWholeContent)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("old\nlines\nhere"));
    fillDocument(document, {{{rtf::Alignment::Right, {{u"new", font(u"DejaVu Sans")}}}}});
    ASSERT_EQ(document.blockCount(), 1);
    EXPECT_EQ(document.toRawText(), QStringLiteral("new"));
    EXPECT_EQ(document.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(RtfBridge, EmptyModelLeavesOneEmptyParagraph)
{
    QTextDocument document;
    QTextCursor(&document).insertText(QStringLiteral("text"));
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
    fillDocument(document, {{{rtf::Alignment::Left, {{u"x", rtf::CharFormat{}}}}}});
    const rtf::Document read = readDocument(document);
    EXPECT_EQ(read.paragraphs.at(0).runs.at(0).format, font(u"DejaVu Serif", 24));
}

// The editor's whole path: RTF file in, document shown, document saved, read again.
TEST(RtfBridge, RtfThroughTheEditorAndBack)
{
    QTextDocument document;
    fillDocument(document, sampleDocument());
    const std::string saved = rtf::writeDocument(readDocument(document));
    QTextDocument reopened;
    fillDocument(reopened, rtf::readDocument(saved).document);
    EXPECT_EQ(readDocument(reopened), sampleDocument());
}

} // namespace
