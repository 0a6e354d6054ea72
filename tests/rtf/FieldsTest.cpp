// Fields, hyperlinks and the Unicode alternatives of \upr, read and written back.

#include "Fields.h"
#include "DocumentText.h"
#include "Reader.h"
#include "Writer.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

using test::readText;

TEST(Fields, HyperlinkTargets)
{
    struct Case
    {
        std::u16string_view instruction;
        std::optional<std::u16string> target;
    };
    // The \l bookmark follows a '#': doc.rtf and part2 give doc.rtf#part2, and a bookmark alone
    // gives #_Toc1. The keyword matches in either case but as a whole word, so HYPERLINKS is no
    // link.
    const Case cases[] = {
        {u"HYPERLINK \"https://example.org/a b\"", u"https://example.org/a b"},
        {u" hyperlink https://example.org ", u"https://example.org"},
        {u"HYPERLINK \"doc.rtf\" \\l \"part2\" \\o \"tip\"", u"doc.rtf#part2"},
        {u"HYPERLINK \\l \"_Toc1\"", u"#_Toc1"},
        {u"HYPERLINK \\o \"tip only\"", std::nullopt},
        {u"PAGEREF _Toc1 \\h", std::nullopt},
        {u"HYPERLINKS x", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hyperlinkTarget(c.instruction), c.target)
            << std::string(c.instruction.begin(), c.instruction.end());
    for (const std::u16string_view target : {u"https://x.org/?a=1#b", u"#local"})
        EXPECT_EQ(hyperlinkTarget(hyperlinkInstruction(target)), std::u16string(target));
}

TEST(Fields, HyperlinkResultBecomesALink)
{
    // No \ansicpg is given, and \'e4 still becomes the Windows-1251 letter д. The space before the
    // instruction's closing brace stays out of the target.
    const auto result = readDocument(
        R"({\rtf1 see {\field{\*\fldinst {HYPERLINK "https://example.org/\'e4" }}{\fldrslt )"
        R"({\ul site}}} now})");
    ASSERT_EQ(result.document.paragraphs.size(), 1u);
    const auto& runs = result.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, u"site");
    EXPECT_EQ(runs[1].format.link, u"https://example.org/д");
    EXPECT_TRUE(runs[1].format.underline);
    EXPECT_EQ(runs[0].format.link, u"");
    EXPECT_EQ(runs[2].format.link, u"");
    EXPECT_TRUE(result.status.losses.empty());
}

TEST(Fields, OtherFieldsKeepTheirResultAndAreReported)
{
    // A table of contents: the page numbers are fields inside another field's instruction.
    const auto result = readDocument(
        R"({\rtf1{\field{\*\fldinst TOC}{\fldrslt toc1\tab{\field{\*\fldinst GOTOBUTTON x)"
        R"({\field{\*\fldinst PAGEREF x}{\fldrslt 3}}}}\par}}})");
    EXPECT_EQ(test::textOf(result.document), u"toc1\t3");
    // The three are TOC, GOTOBUTTON and PAGEREF. The page number shows although its field sits
    // inside GOTOBUTTON's instruction.
    EXPECT_EQ(result.status.losses.count(Loss::Fields), 3u);
}

TEST(Fields, UnicodeAlternativeWins)
{
    EXPECT_EQ(readText(R"({\rtf1 [{\upr{G}{\*\ud{\uc0\u915}}}]})"), u"[Γ]");
    EXPECT_EQ(readText(R"({\rtf1 [{\upr G{\*\ud \u915?}}]})"), u"[Γ]");
    EXPECT_EQ(readText(R"({\rtf1{\upr{\fonttbl{\f0 Arial;}}{\*\ud{\fonttbl{\f0 Arial;}}}}\f0 x})"),
              u"x");
}

TEST(Fields, ColourZeroIsAutomaticOnlyWhenItsEntryIsEmpty)
{
    const char* const tables[] = {R"({\colortbl;\red255\green0\blue0;})",
                                  R"({\colortbl\red0\green0\blue0;\red255\green0\blue0;})"};
    for (const char* table : tables) {
        const auto result = readDocument(std::string(R"({\rtf1)") + table +
                                         R"(auto {\cf0 zero} {\cf1 red}\plain  plain})");
        ASSERT_EQ(result.document.paragraphs.size(), 1u);
        const auto colorOf = [&](std::u16string_view word) {
            for (const auto& run : result.document.paragraphs[0].runs) {
                if (run.text.find(word) != std::u16string::npos)
                    return run.format.color;
            }
            // A colour no table holds: a word that is not found then fails the comparison, where
            // nullopt would pass for automatic.
            return std::optional<Color>(Color{1, 2, 3});
        };
        const std::optional<Color> zero =
            table == tables[0] ? std::nullopt : std::optional<Color>(Color{0, 0, 0});
        EXPECT_EQ(colorOf(u"auto"), std::nullopt) << table;
        EXPECT_EQ(colorOf(u"zero"), zero) << table;
        EXPECT_EQ(colorOf(u"red"), (Color{255, 0, 0})) << table;
        EXPECT_EQ(colorOf(u"plain"), std::nullopt) << table;
    }
}

TEST(Fields, LinksAreWrittenAsFields)
{
    CharFormat link;
    link.fontName = u"Arial";
    link.link = u"https://example.org/путь";
    CharFormat plain;
    plain.fontName = u"Arial";
    const Document document{{{{}, {{u"a ", plain}, {u"site", link}, {u" b", plain}}}}};
    const std::string rtf = writeDocument(document);
    // Searched only up to the ASCII part of the address; the Cyrillic rest is checked by reading
    // the document back.
    EXPECT_NE(rtf.find(R"({\field{\*\fldinst HYPERLINK "https://example.org/)"), std::string::npos)
        << rtf;
    EXPECT_EQ(readDocument(rtf).document, document);
}

} // namespace
} // namespace velmor::rtf
