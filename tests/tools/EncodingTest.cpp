#include "Encoding.h"

#include "PlainText.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velmor::text {
namespace {

Encoding asOurs(rtf::TextEncoding encoding)
{
    return encoding;
}

// Inputs at the edges of the rule: BOMs, ASCII, Cyrillic in both encodings,
// and UTF-8 that is malformed in each of the ways the editor refuses.
const std::vector<std::string> Samples = {
    "",
    "plain ASCII\r\n",
    "\xEF\xBB\xBF",
    "\xEF\xBB\xBF\xCF\xF0\xE8",     // a UTF-8 BOM before bytes that are not UTF-8
    "\xEF\xBB",                     // half a BOM
    "\xFF\xFE\x1F\x04",             // UTF-16 LE
    "\xFE\xFF\x04\x1F",             // UTF-16 BE
    "\xCF\xF0\xE8\xE2\xE5\xF2",     // Привет in Windows-1251
    "\xD0\x9F\xD1\x80\xD0\xB8",     // При in UTF-8
    "abc \xD0\x9F",                 // UTF-8 after ASCII
    "\xD0\x9F\xD1",                 // cut off at the end
    "\xC0\xAF",                     // overlong
    "\xE0\x80\xAF",                 // overlong, three bytes
    "\xED\xA0\x80",                 // a surrogate
    "\xF4\x90\x80\x80",             // above U+10FFFF
    "\xF0\x9F\x98\x80",             // an emoji
    "\xD0\x9F\xFF",                 // valid, then a byte never valid
    "\xE0\xA0\xA4 \xA4",            // DOS-866 "рад д": valid, then a stray continuation
    std::string("\x00\xD0\x9F", 3), // NUL is ASCII
};

TEST(EncodingTest, WholeInputFollowsTheEditorsRule)
{
    for (const std::string& sample : Samples) {
        const Detected detected = detectWhole(sample);
        EXPECT_EQ(detected.encoding, asOurs(rtf::decodePlainText(sample).encoding)) << sample;
    }
}

// A stream shorter than its window is judged with the whole input in view:
// the editor's rule, whatever the window's size beyond that.
TEST(EncodingTest, StreamShorterThanTheWindowFollowsTheEditorsRule)
{
    for (const std::string& sample : Samples) {
        if (findBom(sample))
            continue;
        for (const std::size_t extra : {0, 1, 1000}) {
            const std::size_t window = sample.size() + extra + 1;
            const Judgement judged = judgeContent(sample, true, window);
            EXPECT_EQ(judged.verdict, Verdict::Decided) << sample;
            EXPECT_EQ(judged.encoding, asOurs(rtf::decodePlainText(sample).encoding)) << sample;
        }
    }
}

TEST(EncodingTest, BomIsFoundAndMeasured)
{
    EXPECT_EQ(findBom("\xEF\xBB\xBFx")->bomLength, 3u);
    EXPECT_EQ(findBom("\xFF\xFEx")->encoding, Encoding::Utf16LittleEndian);
    EXPECT_EQ(findBom("\xFE\xFFx")->encoding, Encoding::Utf16BigEndian);
    EXPECT_FALSE(findBom("x\xEF\xBB\xBF"));
    EXPECT_FALSE(findBom("\xEF\xBB"));
}

struct StreamCase
{
    const char* what;
    std::string seen;
    bool atEnd;
    std::size_t window;
    Verdict verdict;
    std::size_t needed = 0;
    Encoding encoding = Encoding::Windows1251;
};

TEST(EncodingTest, StreamIsJudgedFromTheWindowAtTheFirstNonAsciiByte)
{
    const std::vector<StreamCase> cases = {
        {"ASCII, more to come", "abcdefgh", false, 4, Verdict::AsciiSoFar},
        {"ASCII to the end", "abcdefgh", true, 4, Verdict::Decided},
        {"window not yet full", "abc\xD0\x9F", false, 4, Verdict::NeedMore, 7},
        {"window full and valid", "abc\xD0\x9F\xD0\x9F", false, 4, Verdict::Decided, 0,
         Encoding::Utf8},
        {"window cuts a character", "\xD0\x9F\xD0\x9F\xD0\x9F", false, 5, Verdict::Decided, 0,
         Encoding::Utf8},
        // The input may end right there, which would make the cut character invalid.
        {"seen bytes end with the window, inside a character", "\xD0\x9F\xD0\x9F\xD0", false, 5,
         Verdict::NeedMore, 6},
        {"seen bytes end with the window, after a whole character", "\xD0\x9F\xD0\x9F", false, 4,
         Verdict::Decided, 0, Encoding::Utf8},
        {"input ends inside a character", "\xD0\x9F\xD0", true, 8, Verdict::Decided},
        {"window ends where the input ends in a cut", "\xD0\x9F\xD0", true, 3, Verdict::Decided},
        {"invalid inside the window", "\xD0\x9F\xFF\xD0\x9F", false, 4, Verdict::Decided},
        {"invalid beyond the window", "\xD0\x9F\xD0\x9F\xFF", false, 4, Verdict::Decided, 0,
         Encoding::Utf8},
    };
    for (const StreamCase& c : cases) {
        const Judgement judgement = judgeContent(c.seen, c.atEnd, c.window);
        EXPECT_EQ(judgement.verdict, c.verdict) << c.what;
        if (c.verdict == Verdict::NeedMore) {
            EXPECT_EQ(judgement.needed, c.needed) << c.what;
        }
        // An input of ASCII alone goes by the locale (below).
        const bool ascii = std::all_of(c.seen.begin(), c.seen.end(),
                                       [](char ch) { return std::uint8_t(ch) < 0x80; });
        if (c.verdict == Verdict::Decided && !ascii) {
            EXPECT_EQ(judgement.encoding, c.encoding) << c.what;
        }
    }
}

} // namespace

TEST(EncodingTest, AsciiOnlyInputFollowsTheLocale)
{
    using velmor::text::Encoding;
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(velmor::text::asciiOnlyEncoding(), Encoding::Windows1251);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(velmor::text::asciiOnlyEncoding(), Encoding::Utf8);
    EXPECT_EQ(velmor::text::detectWhole("Ghbdtn").encoding, Encoding::Utf8);
    setenv("LC_ALL", "", 1);
    setenv("LC_CTYPE", "ru_RU.CP1251", 1);
    EXPECT_EQ(velmor::text::asciiOnlyEncoding(), Encoding::Windows1251);
    unsetenv("LC_CTYPE");
    setenv("LC_ALL", "C", 1);
}

} // namespace velmor::text
