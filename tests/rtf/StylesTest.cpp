// Named styles: what the style sheet's styles give the paragraphs and text that
// name them, under what the document states itself.

#include "Reader.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// The outer group is left open for read() to close after the body. Style 2 builds on 1, and 1 on
// 0, the entry without a number; 3 and 4 name each other as their base, and only 4 states a size.
constexpr const char* Header =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Times;}{\f1 Arial;}{\f2\fcharset204 Arial Cyr;}})"
    R"({\colortbl;\red192\green0\blue0;})"
    R"({\stylesheet{\fs20\sa120 Normal;})"
    R"({\s1\sbasedon0\snext0\qc\sb240\b\f1\fs32 heading 1;})"
    R"({\s2\sbasedon1\snext0\i\ql heading 2;})"
    R"({\*\cs10\additive Default Paragraph Font;})"
    R"({\*\cs11\additive\sbasedon10\cf1\ul Link;})"
    R"({\s3\sbasedon4 loop A;}{\s4\sbasedon3\fs18 loop B;})"
    R"({\*\ts12\tsrowd\trbrdrt\brdrs\fs8 Table Grid;})"
    R"({\s5\f2\sbasedon0 \u1056?\u1091?\u1089?\u1089?\u1082?\u1080?\u1081?;}})";

using Runs = std::vector<rtf::Run>;

ReadResult read(const std::string& body)
{
    return readDocument(std::string(Header) + body + "}");
}

// Fields not set here keep their defaults, so comparing whole runs also catches formatting that
// should not be there.
CharFormat chars(std::u16string font, int size, bool bold = false, bool italic = false)
{
    CharFormat format;
    format.fontName = std::move(font);
    format.sizeHalfPoints = size;
    format.bold = bold;
    format.italic = italic;
    return format;
}

TEST(Styles, ParagraphStylesGiveTheirFormattingAlongTheirChain)
{
    const auto result = read(R"(\pard\plain body\par)"
                             R"(\pard\plain\s1 Title\par)"
                             R"(\pard\plain\s2 Sub\b0 plain\par)");
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 3u);
    // The Normal style (0) is every paragraph's without a style of its own.
    EXPECT_EQ(p[0].spaceAfter, 120);
    EXPECT_EQ(p[0].runs, (Runs{{u"body", chars(u"Times", 20)}}));

    EXPECT_EQ(p[1].alignment, Alignment::Center);
    EXPECT_EQ(p[1].spaceBefore, 240);
    // Style 1 states no \sa; the 120 comes from style 0 beneath it.
    EXPECT_EQ(p[1].spaceAfter, 120);
    EXPECT_EQ(p[1].runs, (Runs{{u"Title", chars(u"Arial", 32, true)}}));

    EXPECT_EQ(p[2].alignment, Alignment::Left);
    EXPECT_EQ(p[2].spaceBefore, 240);
    // Arial, 32 and bold come from style 1 and italic from style 2. The \b0 in the text then
    // clears bold alone, which splits the paragraph into two runs.
    EXPECT_EQ(p[2].runs, (Runs{{u"Sub", chars(u"Arial", 32, true, true)},
                               {u"plain", chars(u"Arial", 32, false, true)}}));
    EXPECT_TRUE(result.status.losses.empty()) << result.status.losses.describe();
}

TEST(Styles, WhatTheDocumentStatesWinsOverItsStyles)
{
    // In the first paragraph \li720 and \qr come before \s1 and must still win over its \qc: what
    // counts is that the document states them, not the order.
    const auto result = read(R"(\pard\plain\li720\qr\s1\fs40 a\plain b\par)"
                             R"(\pard\plain\s0\qr c {\cs11 link}{\cs11\ulnone\cf0 not} d\par)"
                             R"(\pard\s1 {\b0 e}\par)");
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].leftIndent, 720);
    EXPECT_EQ(p[0].alignment, Alignment::Right);
    EXPECT_EQ(p[0].spaceBefore, 240);
    // \plain goes back to what the paragraph's style gives.
    EXPECT_EQ(p[0].runs,
              (Runs{{u"a", chars(u"Arial", 40, true)}, {u"b", chars(u"Arial", 32, true)}}));

    EXPECT_EQ(p[1].alignment, Alignment::Right);
    // Style 11 adds only colour and underline, so font and size still come from the paragraph's
    // style.
    CharFormat link = chars(u"Times", 20);
    link.underline = true;
    link.color = Color{192, 0, 0};
    EXPECT_EQ(
        p[1].runs,
        (Runs{{u"c ", chars(u"Times", 20)}, {u"link", link}, {u"not d", chars(u"Times", 20)}}));
    // There is no \plain here: \s1 alone brings in the style's font and size, and \b0 removes its
    // bold.
    EXPECT_EQ(p[2].runs, (Runs{{u"e", chars(u"Arial", 32)}}));
}

TEST(Styles, StyleSheetNamesStayOutOfTheTextAndBrokenChainsEnd)
{
    // A style's font decides how the text's bytes read; a loop of \sbasedon ends.
    const auto result = read(R"(\pard\plain\s5 \'cf\'f0\'e8\par\pard\plain\s3 x\par)"
                             R"(\pard\plain\s4 y\par\pard\plain\s99 z\par)");
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].runs, (Runs{{u"При", chars(u"Arial Cyr", 20)}}));
    // Style 3 states nothing itself; 18 comes from style 4, reached before the chain returns to 3.
    EXPECT_EQ(p[1].runs, (Runs{{u"x", chars(u"Times", 18)}}));
    EXPECT_EQ(p[2].runs, (Runs{{u"y", chars(u"Times", 18)}}));
    // A style the sheet does not define gives nothing.
    EXPECT_EQ(p[3].runs, (Runs{{u"z", chars(u"Times", 24)}}));
    EXPECT_TRUE(result.status.losses.empty()) << result.status.losses.describe();
}

TEST(Styles, DocumentsWithoutAStyleSheetReadAsBefore)
{
    const auto result = readDocument(R"({\rtf1\pard\plain\s1\fs20 a\par\pard\s2\plain b})");
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].runs[0].format.sizeHalfPoints, 20);
    EXPECT_EQ(p[1].runs[0].format.sizeHalfPoints, DefaultSizeHalfPoints);
    // The cast compares the paragraph's format without its runs: \s2 leaves no trace when no sheet
    // defines it.
    EXPECT_EQ(static_cast<const ParagraphFormat&>(p[1]), ParagraphFormat{});
}

TEST(Styles, AStyleWithoutAFontTakesTheDefaultFontInForce)
{
    // \deff1 comes after the style sheet, so a font settled while reading the sheet would give
    // Times instead of Arial.
    const auto result = readDocument(R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Arial;}})"
                                     R"({\stylesheet{\fs20 Normal;}}\deff1\pard\plain x})");
    ASSERT_EQ(result.document.paragraphs.size(), 1u);
    EXPECT_EQ(result.document.paragraphs[0].runs, (Runs{{u"x", chars(u"Arial", 20)}}));
}

} // namespace
} // namespace velmor::rtf
