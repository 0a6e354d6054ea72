// Character formats and paragraph alignment as the reader delivers them.

#include "Reader.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// Checks which character format, paragraph format and loss counts the reader delivers for small
// pieces of RTF. Most character tests go through runsOf, which puts these font and colour tables
// before a body and returns the runs, and compare them with a format built by the helper below it.
// Paragraph and loss tests call readDocument on complete documents. Whole formats are compared,
// not single fields, so a control word that changes something else as well also fails.
constexpr const char* Tables = R"({\fonttbl{\f0\fswiss\fcharset204 Arial;})"
                               R"({\f1\froman\fcharset204{\*\panose 02}Times New Roman;})"
                               R"({\f2\fcharset204 \'ca\'f3\'f0\'fc\'e5\'f0;}})"
                               R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})";

// The body must leave its groups balanced, since the document's closing brace is added here. Only
// the first paragraph is returned, so a \par in the body would hide what follows; no paragraph at
// all gives an empty vector.
std::vector<Run> runsOf(const std::string& body)
{
    const auto result =
        readDocument(std::string(R"({\rtf1\ansi\ansicpg1251\deff0)") + Tables + body + "}");
    return result.document.paragraphs.empty() ? std::vector<Run>{}
                                              : result.document.paragraphs.front().runs;
}

CharFormat format(std::u16string font, int size, bool bold = false, bool italic = false,
                  bool underline = false, bool strike = false,
                  std::optional<Color> color = std::nullopt)
{
    // Filled by position, so the order must match the order of CharFormat's members. Those after
    // the colour keep their defaults.
    return {std::move(font), size, bold, italic, underline, strike, color};
}

TEST(ReaderFormat, DefaultFontAndSize)
{
    const auto runs = runsOf("x");
    ASSERT_EQ(runs.size(), 1u);
    // \deff0 selects font 0, Arial. Sizes are in half points, so 24 is 12 points.
    EXPECT_EQ(runs[0].format, format(u"Arial", 24));
}

TEST(ReaderFormat, FontsSizesAndColours)
{
    const auto runs = runsOf(R"(\f1\fs32 a\f2\fs16\cf1 b\cf2 c\cf0 d\cf9 e)");
    // Five letters give four runs: \cf0 and \cf9 come to the same colour, and neighbours with
    // equal formats are joined into "de".
    ASSERT_EQ(runs.size(), 4u);
    // Inside a TEST body a bare Run would name the member function of testing::Test, hence
    // rtf::Run.
    EXPECT_EQ(runs[0], (rtf::Run{u"a", format(u"Times New Roman", 32)}));
    // A Cyrillic font name in the font's own code page.
    EXPECT_EQ(runs[1], (rtf::Run{u"b", format(u"Курьер", 16, false, false, false, false,
                                              Color{255, 0, 0})}));
    EXPECT_EQ(runs[2], (rtf::Run{u"c", format(u"Курьер", 16, false, false, false, false,
                                              Color{0, 0, 255})}));
    // \cf0 and an index past the table are the default colour.
    EXPECT_EQ(runs[3], (rtf::Run{u"de", format(u"Курьер", 16)}));
}

TEST(ReaderFormat, TogglesAndTheirTurnOffs)
{
    const auto runs = runsOf(R"(\b\i\ul\strike a\b0 b\i0\ulnone c\strike0 d\uldb e\ul0 f)");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].format, format(u"Arial", 24, true, true, true, true));
    EXPECT_EQ(runs[1].format, format(u"Arial", 24, false, true, true, true));
    EXPECT_EQ(runs[2].format, format(u"Arial", 24, false, false, false, true));
    EXPECT_EQ(runs[3].format, format(u"Arial", 24));
    EXPECT_EQ(runs[4].format, format(u"Arial", 24, false, false, true));
    EXPECT_EQ(runs[5].format, format(u"Arial", 24));
}

TEST(ReaderFormat, GroupsRestoreAndPlainResets)
{
    // The closing brace brings back the font and slant from before the group but keeps the bold
    // set outside it. \plain then clears the bold too.
    const auto runs = runsOf(R"(\b a{\i\f1 b}c\plain d)");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].format, format(u"Arial", 24, true));
    EXPECT_EQ(runs[1].format, format(u"Times New Roman", 24, true, true));
    EXPECT_EQ(runs[2].format, format(u"Arial", 24, true));
    EXPECT_EQ(runs[3].format, format(u"Arial", 24));
}

TEST(ReaderFormat, SizesAreClamped)
{
    const auto runs = runsOf(R"(\fs0 a\fs99999 b\fs-4 c\fs7 d)");
    std::vector<int> sizes;
    for (const auto& run : runs)
        sizes.push_back(run.format.sizeHalfPoints);
    // Zero and negative sizes fall back to the default 24, and 99999 is cut to 3276. An odd 7, or
    // 3.5 points, is a valid size and is kept.
    EXPECT_EQ(sizes, (std::vector{24, 3276, 24, 7}));
}

TEST(ReaderFormat, FontTableWithoutInnerGroups)
{
    // Here a semicolon alone separates the fonts. \f1 after it has to start a new entry, or
    // Courier would be taken into font 0.
    const auto result = readDocument(R"({\rtf1{\fonttbl\f0\fnil Arial;\f1\fnil Courier;}\f1 x})");
    ASSERT_EQ(result.document.paragraphs.size(), 1u);
    EXPECT_EQ(result.document.paragraphs[0].runs[0].format.fontName, u"Courier");
}

TEST(ReaderFormat, UnknownFontHasNoName)
{
    const auto result = readDocument(R"({\rtf1 x})");
    ASSERT_EQ(result.document.paragraphs.size(), 1u);
    // With no font table the name stays empty. The comparison also pins the size a new CharFormat
    // starts with to the reader's default.
    EXPECT_EQ(result.document.paragraphs[0].runs[0].format, CharFormat{});
}

TEST(ReaderFormat, Alignment)
{
    // Alignment carries over \par until \pard or another alignment word. The \par inside the group
    // ends its paragraph while the group's \qc still holds.
    const auto result =
        readDocument(R"({\rtf1\pard\qc a\par\qr b\par\pard c\par\qj d\par{\qc e\par}\ql f\par})");
    std::vector<Alignment> alignments;
    for (const auto& paragraph : result.document.paragraphs)
        alignments.push_back(paragraph.alignment);
    EXPECT_EQ(alignments, (std::vector{Alignment::Center, Alignment::Right, Alignment::Left,
                                       Alignment::Justify, Alignment::Center, Alignment::Left}));
}

TEST(ReaderFormat, PositionCapsHiddenBackgroundAndUnderlineStyles)
{
    struct Case
    {
        const char* body;
        // A function pointer is enough because these lambdas capture nothing. Each one changes
        // only what its control words should change; an empty one says that nothing is left
        // changed.
        void (*expect)(CharFormat&);
    };
    const Case cases[] = {
        {R"(\super x)", [](CharFormat& f) { f.position = VerticalPosition::Superscript; }},
        {R"(\sub x)", [](CharFormat& f) { f.position = VerticalPosition::Subscript; }},
        {R"(\up6 x)", [](CharFormat& f) { f.position = VerticalPosition::Superscript; }},
        {R"(\dn4 x)", [](CharFormat& f) { f.position = VerticalPosition::Subscript; }},
        {R"(\super\nosupersub x)", [](CharFormat&) {}},
        {R"(\sub\up0 x)", [](CharFormat&) {}},
        {R"(\caps x)", [](CharFormat& f) { f.allCaps = true; }},
        {R"(\scaps x)", [](CharFormat& f) { f.smallCaps = true; }},
        {R"(\v x)", [](CharFormat& f) { f.hidden = true; }},
        {R"(\v\v0 x)", [](CharFormat&) {}},
        {R"(\highlight1 x)",
         [](CharFormat& f) {
             f.background = Color{255, 0, 0};
         }},
        {R"(\chcbpat2 x)",
         [](CharFormat& f) {
             f.background = Color{0, 0, 255};
         }},
        {R"(\highlight0\chcbpat2 x)",
         [](CharFormat& f) {
             f.background = Color{0, 0, 255};
         }},
        {R"(\uld x)",
         [](CharFormat& f) {
             f.underline = true;
             f.underlineStyle = UnderlineStyle::Dotted;
         }},
        {R"(\ulwave x)",
         [](CharFormat& f) {
             f.underline = true;
             f.underlineStyle = UnderlineStyle::Wave;
         }},
        {R"(\uldashdd x)",
         [](CharFormat& f) {
             f.underline = true;
             f.underlineStyle = UnderlineStyle::DashDotDot;
         }},
        // Drawn as the nearest style the editor has, and reported.
        {R"(\uldb x)", [](CharFormat& f) { f.underline = true; }},
        {R"(\ulthdash x)",
         [](CharFormat& f) {
             f.underline = true;
             f.underlineStyle = UnderlineStyle::Dash;
         }},
        {R"(\ulwave\ulnone x)", [](CharFormat&) {}},
    };
    for (const auto& c : cases) {
        const auto runs = runsOf(c.body);
        ASSERT_EQ(runs.size(), 1u) << c.body;
        // Starting from the format of untouched text makes the comparison catch side effects as
        // well.
        CharFormat expected = format(u"Arial", 24);
        c.expect(expected);
        EXPECT_EQ(runs[0].format, expected) << c.body;
    }
    EXPECT_EQ(readDocument(R"({\rtf1\uldb a\ulth0 b})").status.losses.count(Loss::UnderlineStyles),
              1u);
}

TEST(ReaderFormat, ParagraphFormats)
{
    // \tqr, \tqc and \tqdec set the kind of the next \tx alone, so the first stop, with no such
    // word before it, is a left one.
    const auto result = readDocument(
        R"({\rtf1\pard\qj\li720\ri360\fi-360\sb120\sa240\sl360\slmult1\tx1000\tqr\tx5000)"
        R"(\tqc\tx6000\tqdec\tx7000 a\par b\par\pard\sl-300 c\par\pard d\page e\par})");
    // Four \par and one \page make five: the page break also ends the paragraph "d".
    ASSERT_EQ(result.document.paragraphs.size(), 5u);
    ParagraphFormat first;
    first.alignment = Alignment::Justify;
    first.leftIndent = 720;
    first.rightIndent = 360;
    first.firstLineIndent = -360;
    first.spaceBefore = 120;
    first.spaceAfter = 240;
    first.lineSpacing = 360;
    first.lineSpacingMultiple = true;
    first.tabs = {{1000, TabKind::Left},
                  {5000, TabKind::Right},
                  {6000, TabKind::Center},
                  {7000, TabKind::Decimal}};
    const auto& paragraphs = result.document.paragraphs;
    // The cast compares the format part of the paragraph and leaves its runs aside.
    EXPECT_EQ(static_cast<const ParagraphFormat&>(paragraphs[0]), first);
    // The format holds until \pard.
    EXPECT_EQ(static_cast<const ParagraphFormat&>(paragraphs[1]), first);
    ParagraphFormat exact;
    // The sign is kept: \sl-300 is stored as -300, while the 360 above comes with \slmult1 and is
    // marked as a multiple.
    exact.lineSpacing = -300;
    EXPECT_EQ(static_cast<const ParagraphFormat&>(paragraphs[2]), exact);
    EXPECT_EQ(static_cast<const ParagraphFormat&>(paragraphs[3]), ParagraphFormat{});
    ParagraphFormat afterBreak;
    // The break is stored on the paragraph after \page, not on the one it ended.
    afterBreak.pageBreakBefore = true;
    EXPECT_EQ(static_cast<const ParagraphFormat&>(paragraphs[4]), afterBreak);
    EXPECT_TRUE(result.status.losses.empty());
}

TEST(ReaderFormat, LossesAreReportedWithCounts)
{
    struct Case
    {
        const char* rtf;
        std::vector<std::pair<Loss, std::uint32_t>> losses;
    };
    // Words that set a neutral value are not losses: \expndtw0 and \charscalex100 add nothing,
    // which leaves 2 for \expnd4 and \charscalex80, and \outl0 and \impr0 leave 3 text effects. A
    // border counts once together with its line style. Two \pict groups without a \nonshppict twin
    // count separately, a bookmark's start and end count as one, and \bin10 with three bytes left
    // is one loss.
    const Case cases[] = {
        {R"({\rtf1 plain\par\b bold})", {}},
        {R"({\rtf1 a{\*\shppict{\pict 00}}{\pict 00}})", {{Loss::Pictures, 2}}},
        {R"({\rtf1{\object{\*\objdata 00}{\result x}}})", {{Loss::Objects, 1}}},
        // A table is kept; a table inside one of its cells is flattened to text.
        {R"({\rtf1\trowd\cellx900\intbl a\cell\row})", {}},
        {R"({\rtf1\trowd\intbl a\cell\itap2 x\nestcell{\*\nesttableprops\nestrow}\itap1\cell\row})",
         {{Loss::Tables, 1}}},
        {R"({\rtf1 a{\footnote b}{\footnote c}})", {{Loss::Footnotes, 2}}},
        {R"({\rtf1{\header h}{\footerr f}})", {{Loss::HeadersFooters, 2}}},
        {R"({\rtf1 a{\*\annotation b}})", {{Loss::Comments, 1}}},
        {R"({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 3}}})", {{Loss::Fields, 1}}},
        {R"({\rtf1{\shp{\*\shpinst}}})", {{Loss::Shapes, 1}}},
        // A list item of a list the file does not define keeps its label as text.
        {R"({\rtf1{\listtext 1.\tab}\ls1 a\par\ls2 b})", {{Loss::Lists, 2}}},
        {R"({\rtf1{\*\bkmkstart x}{\*\bkmkend x}a})", {{Loss::Bookmarks, 1}}},
        {R"({\rtf1 a\bin10 xyz)", {{Loss::BinaryPastEnd, 1}}},
        {R"({\rtf1\expnd4 a\expndtw0\charscalex100 b\charscalex80 c})",
         {{Loss::CharacterSpacing, 2}}},
        {R"({\rtf1\outl a\outl0\shad\embo\impr0 b})", {{Loss::TextEffects, 3}}},
        {R"({\rtf1\brdrt\brdrs a\par\box c\shading0 d})", {{Loss::BordersAndShading, 2}}},
        {R"({\rtf1\tldot\tx720 a})", {{Loss::TabLeaders, 1}}},
        {R"({\rtf1\paperw11906\margl1134\cols1 a\sect\cols2 b})", {{Loss::PageSetup, 3}}},
        // Styles give what they can to the text; the rest of what they hold is
        // reported where they are used, styles the file does not define hold nothing.
        {R"({\rtf1\s0 a\par\s2 b{\cs7 c}})", {}},
        {R"({\rtf1{\stylesheet{\s1\brdrb\brdrs\b Title;}{\*\cs7\expnd4 Wide;}{\s2\brdrt Unused;}})"
         R"(\s1 a\par\s0 b{\cs7 c}\par\pard\s1 d})",
         {{Loss::BordersAndShading, 2}, {Loss::CharacterSpacing, 1}}},
        // What a skipped group holds is not looked at: info is not a loss.
        {R"({\rtf1{\info{\pict 00}}{\*\private{\footnote x}}})", {}},
    };
    for (const auto& c : cases) {
        // Built with the same add calls as the reader's losses, so the test does not depend on the
        // wording of the descriptions.
        Losses expected;
        for (const auto& [loss, count] : c.losses)
            expected.add(loss, count);
        const Losses losses = readDocument(c.rtf).status.losses;
        EXPECT_EQ(losses.describe(), expected.describe()) << c.rtf;
        // describe() says nothing about a cut file, so comparing descriptions alone would let an
        // unexpected truncation through where no losses are listed.
        EXPECT_EQ(losses.empty(), c.losses.empty()) << c.rtf;
    }
}

TEST(ReaderFormat, LossesDescribedInRussianWithCounts)
{
    Losses losses;
    EXPECT_EQ(losses.describe(), "");
    EXPECT_TRUE(losses.empty());
    losses.add(Loss::Tables);
    losses.add(Loss::Pictures, 2);
    // Repeated kinds add up, 1 + 1 = 2, and the description has its own order: pictures come first
    // although tables were added before them.
    losses.add(Loss::Tables);
    EXPECT_EQ(losses.describe(),
              "рисунки WMF, EMF и других видов (2), строки вложенных таблиц (стали текстом) (2)");
    EXPECT_EQ(losses.count(Loss::Tables), 2u);
}

TEST(ReaderFormat, TruncationIsALossOfItsOwn)
{
    // The missing closing brace is all that marks this text as cut; the same text with the brace,
    // at the end of this test, is not. Truncation makes empty() false but stays out of describe(),
    // so a caller that shows only the description would miss it and needs truncated() and its
    // notice.
    const Losses losses = readDocument(R"({\rtf1 one\par two)").status.losses;
    EXPECT_TRUE(losses.truncated());
    EXPECT_FALSE(losses.empty());
    EXPECT_EQ(losses.describe(), "");
    EXPECT_STREQ(Losses::TruncatedNotice,
                 "Файл повреждён или обрезан: показано то, что удалось прочитать");
    EXPECT_FALSE(readDocument(R"({\rtf1 one\par two})").status.losses.truncated());
}

} // namespace
} // namespace velmor::rtf
