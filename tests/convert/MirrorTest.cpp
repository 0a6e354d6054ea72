/*
 * Checks reversing a text by characters, where a surrogate pair counts as one character and keeps
 * its inner order, while CR and LF change places like any others. Short texts have hand-written
 * results; long ones are compared with a plain one-by-one reversal that also records the source of
 * each code unit.
 */
#include "Mirror.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

namespace velmor::convert {
namespace {

using Source = std::vector<std::uint32_t>;

TEST(Mirror, ReversesCharactersAndTheirSources)
{
    struct Example
    {
        std::u16string in, out;
        Source source;
    } const examples[] = {
        {u"Привет", u"тевирП", {5, 4, 3, 2, 1, 0}},
        {u"ab\r\ncd", u"dc\n\rba", {5, 4, 3, 2, 1, 0}},
        {u"a😀b", u"b😀a", {3, 1, 2, 0}}, // the pair stays in order
        {u"😀😁", u"😁😀", {2, 3, 0, 1}},
        {u"\xD83D"
         u"a",
         u"a\xD83D",
         {1, 0}}, // a lone surrogate is one character
        {u"x", u"x", {}},
        {u"", u"", {}},
    };
    for (const auto& e : examples) {
        const Converted result = mirror(e.in);
        EXPECT_EQ(result.text, e.out);
        // One character or none comes out unchanged and without spans, and sourcesOf then returns
        // an empty list, hence the {} in those examples.
        EXPECT_EQ(test::sourcesOf(result), e.source);
        EXPECT_EQ(test::spanFault(result, e.in.size()), "");
    }
}

TEST(Mirror, TwiceGivesTheTextBack)
{
    const std::u16string text = u"Строка\r\nline 😀 é\r\n\tconv" + std::u16string(test::Foreign);
    // This needs a text without lone surrogates: a low one followed by a high one would become a
    // pair in the first pass and keep that order in the second.
    EXPECT_EQ(mirror(mirror(text).text).text, text);
}

// Character by character from the end, a pair taken whole.
std::pair<std::u16string, Source> mirrorOneByOne(std::u16string_view text)
{
    std::u16string out;
    Source source;
    for (std::size_t end = text.size(); end > 0;) {
        const bool pair = end >= 2 && text[end - 1] >= 0xDC00 && text[end - 1] <= 0xDFFF &&
                          text[end - 2] >= 0xD800 && text[end - 2] <= 0xDBFF;
        const std::size_t width = pair ? 2 : 1;
        // The units of one character are copied forwards: for a pair at 1 and 2, end is 3 and the
        // sources added are 1, then 2.
        for (std::size_t i = end - width; i < end; ++i) {
            out += text[i];
            source.push_back(std::uint32_t(i));
        }
        end -= width;
    }
    return {out, source};
}

// Long texts go through in blocks; pairs and lone surrogates land on and
// around the block edges of texts of many lengths.
TEST(Mirror, LongTextsEqualTheOneByOneReversal)
{
    // The fixed seed gives the same texts on every run.
    std::minstd_rand random(7);
    for (const std::size_t length : {2047u, 2048u, 2049u, 4095u, 4096u, 4097u, 6000u}) {
        for (int round = 0; round < 4; ++round) {
            std::u16string text(length, u'ж');
            for (std::size_t k = 0; k < 40; ++k) {
                const std::size_t at = random() % length;
                text[at] = char16_t(0xD800 + random() % 0x800); // high or low, paired or not
            }
            for (const std::size_t fromEnd : {2048u, 2049u, 4096u, 4097u}) {
                if (fromEnd <= length) {
                    // Distances count from the end, where the reversal begins: at 2049 the pair
                    // straddles the edge of the last 2048 units. It also overwrites the high half
                    // of the 2048 pair, whose low half is left alone behind it.
                    text[length - fromEnd] = 0xD83D;
                    text[length - fromEnd + 1] = 0xDE00;
                }
            }
            SCOPED_TRACE(testing::Message() << length << " " << round);
            const Converted result = mirror(text);
            const auto [expectedText, expectedSource] = mirrorOneByOne(text);
            ASSERT_EQ(result.text, expectedText);
            ASSERT_EQ(test::sourcesOf(result), expectedSource);
            ASSERT_EQ(test::spanFault(result, text.size()), "");
        }
    }
}

TEST(Mirror, TextWithoutPairsIsOneReversedSpan)
{
    const std::u16string text(5000, u'я');
    // However many blocks the text goes through in, their reversed pieces must join into one span
    // from the last source, 4999.
    EXPECT_EQ(mirror(text).spans, (std::vector<SourceSpan>{{0, 4999, 5000, -1}}));
}

TEST(Mirror, Bytes)
{
    EXPECT_EQ(test::appliedTo(inplace::mirror, "ab\r\ncd\xE9"), "\xE9"
                                                                "dc\n\rba");
    EXPECT_EQ(test::appliedTo(inplace::mirror, ""), "");
}

} // namespace
} // namespace velmor::convert
