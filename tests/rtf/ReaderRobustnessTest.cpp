// Hostile and broken input: read what it holds or refuse cleanly; never crash,
// hang or grow memory out of proportion.

#include "DocumentText.h"
#include "Reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace velmor::rtf {
namespace {

using test::readText;
using test::textOf;

// Measures a document for the size limits below, in UTF-16 units plus one for each paragraph. The
// font name counts again for every run because each run holds its own string, which is how a small
// file could grow large in memory.
std::size_t documentChars(const Document& document)
{
    std::size_t chars = 0;
    for (const auto& paragraph : document.paragraphs) {
        chars += 1;
        for (const auto& run : paragraph.runs)
            chars += run.text.size() + run.format.fontName.size();
    }
    return chars;
}

TEST(ReaderRobustness, NotRtfIsRefused)
{
    // The last entry fails on its capitals, not its space: the next test accepts white space after
    // the brace.
    for (const std::string_view bytes : {"", "plain text", "{\\rtx1 x}", "\\rtf1", "{ \\RTF}"}) {
        const auto result = readDocument(bytes);
        EXPECT_EQ(result.status.error, Error::NotRtf) << bytes;
        EXPECT_TRUE(result.document.paragraphs.empty());
    }
    EXPECT_STREQ(errorMessage(Error::NotRtf), "Файл не является документом RTF");
}

TEST(ReaderRobustness, RtfIsRecognised)
{
    for (const std::string_view bytes :
         {"{\\rtf1}", "\xEF\xBB\xBF{\\rtf1 x}", "  \r\n{\\rtf", "{\n  \\rtf1\\ansi x}"})
        EXPECT_TRUE(looksLikeRtf(bytes)) << bytes;
}

TEST(ReaderRobustness, TruncatedFileReadsWhatItHolds)
{
    struct Case
    {
        const char* rtf;
        std::u16string_view text;
    };
    const Case cases[] = {
        {R"({\rtf1 one\par two)", u"one\ntwo"},
        {R"({\rtf1 ab\'e)", u"ab"},
        {R"({\rtf1 ab\u10)", u"ab\u000A"},
        {R"({\rtf1 a{\pict 0123)", u"a"},
        {R"({\rtf1{\fonttbl{\f0 Ari)", u""},
        {R"({\rtf1 a\bin999999 xyz)", u"a"},
        {R"({\rtf1 a\)", u"a"},
    };
    for (const auto& c : cases) {
        const auto result = readDocument(c.rtf);
        EXPECT_EQ(result.status.error, Error::None) << c.rtf;
        EXPECT_TRUE(result.status.truncated) << c.rtf;
        EXPECT_EQ(textOf(result.document), c.text) << c.rtf;
    }
}

TEST(ReaderRobustness, TextAfterTheLastBraceIsIgnored)
{
    // The first } closes the group that {\rtf1 opened, so the document is complete there.
    const auto result = readDocument("{\\rtf1 a}}} trailing {\\b junk}");
    EXPECT_FALSE(result.status.truncated);
    EXPECT_EQ(textOf(result.document), u"a");
}

TEST(ReaderRobustness, DeepNestingCostsNoMemory)
{
    const std::size_t depth = 200000;
    const std::string rtf =
        "{\\rtf1 a" + std::string(depth, '{') + "b" + std::string(depth, '}') + "c\\par}";
    const auto result = readDocument(rtf);
    // Groups past the depth limit are dropped whole; the text around them stays.
    const auto text = textOf(result.document);
    // Only the ends are checked, since b lies past the depth limit. Finding c shows that the
    // dropped groups' closing braces were still matched: a stray one would have ended the document
    // before c.
    EXPECT_TRUE(text.starts_with(u"a"));
    EXPECT_TRUE(text.ends_with(u"c"));
    EXPECT_FALSE(result.status.truncated);
}

TEST(ReaderRobustness, ModerateNestingKeepsText)
{
    // Sets a floor for the depth limit: text 3001 groups deep, counting the outer one, must
    // survive.
    const std::size_t depth = 3000;
    const std::string rtf =
        "{\\rtf1 " + std::string(depth, '{') + "deep" + std::string(depth, '}') + "}";
    EXPECT_EQ(readText(rtf), u"deep");
}

TEST(ReaderRobustness, OutputStaysInProportion)
{
    // Many runs each naming a long font: the name is cut, so each run's copy stays small.
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 " + std::string(100000, 'N') + ";}}";
    // Switching bold keeps neighbouring runs from joining, so about 280000 bytes of input give
    // 40000 runs. The limit of about 4.48 million leaves 112 for each run; uncut names would need
    // 4 billion.
    for (int i = 0; i < 20000; ++i)
        rtf += "\\b x\\b0 y";
    rtf += "}";
    const auto result = readDocument(rtf);
    EXPECT_LT(documentChars(result.document), rtf.size() * 16);
}

TEST(ReaderRobustness, RandomBytesNeverBreakTheReader)
{
    // A fixed seed keeps the test repeatable; the fuzz target does the wide search.
    std::mt19937 random(12345);
    // Digits and the minus sign can land behind a word and become its parameter, such as a length
    // for \bin.
    const std::string alphabet = "{}\\'*abcdefuc0123456789- ;\xe0\x82";
    const char* words[] = {"\\u",    "\\uc",  "\\bin",   "\\fonttbl",    "\\colortbl",
                           "\\pict", "\\f",   "\\'",     "\\*",          "\\cell",
                           "\\row",  "\\par", "\\plain", "\\fcharset128"};
    for (int round = 0; round < 300; ++round) {
        std::string rtf = "{\\rtf1";
        const int length = int(random() % 400);
        for (int i = 0; i < length; ++i) {
            if (random() % 4 == 0)
                rtf += words[random() % std::size(words)];
            else
                rtf += alphabet[random() % alphabet.size()];
        }
        const auto result = readDocument(rtf);
        // The fixed prefix already makes the input RTF. Truncation is not checked, because random
        // braces may or may not close the document.
        EXPECT_EQ(result.status.error, Error::None);
        EXPECT_LT(documentChars(result.document), rtf.size() * 16 + 16);
    }
}

// Hostile files kept as fixtures: hand-made ones in hostile/, and whatever the
// fuzz target finds (fuzz/crashers/) copied into crashers/ once fixed.
TEST(ReaderRobustness, HostileFixtures)
{
    const std::filesystem::path data = VELMOR_TEST_DATA_DIR;
    int files = 0;
    for (const char* folder : {"hostile", "crashers"}) {
        if (!std::filesystem::exists(data / folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const auto result = readDocument(bytes.str());
            // NotRtf fails here too, so each fixture must begin as RTF.
            EXPECT_EQ(result.status.error, Error::None) << entry.path();
            EXPECT_LT(documentChars(result.document), bytes.str().size() * 16 + 16) << entry.path();
            ++files;
        }
    }
    // Missing folders are skipped above, so this is what catches a wrong data directory.
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace velmor::rtf
