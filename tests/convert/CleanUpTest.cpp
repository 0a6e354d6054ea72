/*
 * Checks the clean-up that shortens each run of spaces, commas or periods to one character and
 * reports through spans where the kept characters came from. A slow, literal deletion loop serves
 * as the model: the one-pass result is compared with it on every short text over a small alphabet
 * and on random longer ones. The in-place byte version is then checked against itself, whole and
 * in two chunks.
 */
#include "CleanUp.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

namespace velmor::convert {
namespace {

using test::cp;

TEST(CleanUp, Examples)
{
    struct Example
    {
        std::u16string in, out;
    } const examples[] = {
        {u"a  b", u"a b"},
        {u"a" + std::u16string(10, u' ') + u"b", u"a b"},
        {cp("\xC4\xE0,,, \xED\xE5\xF2..."), cp("\xC4\xE0, \xED\xE5\xF2.")}, // Да,,, нет...
        {u"...", u"."},
        {u", ,", u", ,"},
        {u".,", u".,"},
        {u". .", u". ."},
        {u"a  ,,b", u"a ,b"},
        {u"   x   ", u" x "},
        {u"  \r\n  ", u" \r\n "},
        {cp("\t\t\xA0\xA0;;!!--"), cp("\t\t\xA0\xA0;;!!--")},
        {u"x", u"x"},
        {u" ", u" "},
        {u"", u""},
        {u"é  é,,😀..😀", u"é é,😀.😀"},
    };
    for (const auto& e : examples)
        EXPECT_EQ(cleanUp(e.in).text, e.out) << testing::PrintToString(e.in);
}

TEST(CleanUp, SurvivorIsTheLastOfItsRunAndUntouchedTextHasNoSourceMap)
{
    // The spaces stand at 1 to 3 and the commas at 5 and 6, so the kept ones come from 3 and 6.
    EXPECT_EQ(test::sourcesOf(cleanUp(u"a   b,,")), (std::vector<std::uint32_t>{0, 3, 4, 6}));
    EXPECT_TRUE(cleanUp(u"a b, c. d").spans.empty());
}

// The rule as first stated: for each position in turn, while the first pair of
// spaces, of commas or of periods begins there, delete the character there.
// Tracking each character's input index through the deletions gives the
// sources as well.
std::pair<std::u16string, std::vector<std::uint32_t>> deletionLoop(std::u16string_view text)
{
    std::u16string chars(text);
    std::vector<std::uint32_t> index(text.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = std::uint32_t(i);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto pairStartsHere = [&] {
            // Pairs before i are already gone, so the first pair found lies at i or later. Once i
            // is past the shortened text, no search can return it.
            for (const std::u16string_view pair : {u"  ", u",,", u".."})
                if (chars.find(pair) == i)
                    return true;
            return false;
        };
        while (pairStartsHere()) {
            // Both are erased at the same place to stay in step. The next character of the run
            // moves to i, which is why the last one survives.
            chars.erase(i, 1);
            index.erase(index.begin() + std::ptrdiff_t(i));
        }
    }
    return {chars, index};
}

// Returns void because gtest's fatal assertions require it; a failure leaves only this helper, not
// the caller's loop.
void expectDeletionLoopResult(std::u16string_view text)
{
    const auto [expectedText, expectedSource] = deletionLoop(text);
    const Converted got = cleanUp(text);
    ASSERT_EQ(got.text, expectedText) << testing::PrintToString(text);
    ASSERT_EQ(test::spanFault(got, text.size()), "") << testing::PrintToString(text);
    // Empty spans claim that nothing was removed, so the text must then equal the input.
    if (got.spans.empty())
        ASSERT_EQ(got.text, text);
    else
        ASSERT_EQ(test::sourcesOf(got), expectedSource) << testing::PrintToString(text);
}

TEST(CleanUp, OnePassEqualsTheDeletionLoopOnEveryShortText)
{
    const std::u16string_view alphabet = u" ,.a";
    for (int length = 0; length <= 7; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= int(alphabet.size());
        for (int n = 0; n < combinations; ++n) {
            std::u16string text;
            // Reads n as a base-4 number, lowest digit first: at length 2, n = 1 has the digits 1
            // and 0 and gives a comma and a space.
            for (int i = 0, rest = n; i < length; ++i, rest /= int(alphabet.size()))
                text += alphabet[std::size_t(rest) % alphabet.size()];
            expectDeletionLoopResult(text);
        }
    }
}

// Long texts go through the search for repeats in blocks; runs land on and
// across the block edges.
TEST(CleanUp, OnePassEqualsTheDeletionLoopOnLongTexts)
{
    // The fixed seed makes every run test the same texts. Six of the nine letters are a, which
    // puts plain stretches between the repeats.
    std::minstd_rand random(11);
    const std::u16string_view alphabet = u" ,.aaaaaa";
    for (int round = 0; round < 200; ++round) {
        std::u16string text(std::size_t(random() % 120), u' ');
        for (char16_t& ch : text)
            ch = alphabet[random() % alphabet.size()];
        expectDeletionLoopResult(text);
    }
}

TEST(CleanUp, OneSpanForEachCollapsedRun)
{
    const std::u16string text = std::u16string(40, u'x') + u"   " + std::u16string(40, u'y') +
                                u".." + std::u16string(40, u'z');
    // The second span starts with the last space, input 42 and output 40, and runs on through the
    // 40 y, hence 41 characters. The third does the same from the second period at 84.
    EXPECT_EQ(cleanUp(text).spans,
              (std::vector<SourceSpan>{{0, 0, 40, 1}, {40, 42, 41, 1}, {81, 84, 41, 1}}));
}

TEST(CleanUp, BytesInChunksEqualTheWholeText)
{
    const std::string text = "a  ,,b...c , d..  \r\n  e,,,";
    std::string whole = text;
    whole.resize(inplace::cleanUp(whole));
    EXPECT_EQ(whole, "a ,b.c , d. \r\n e,");
    // Includes both ends, where one chunk is empty. At split 2 a space ends the first chunk and
    // another begins the second, and still only one may remain.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        std::string first = text.substr(0, split), second = text.substr(split);
        // One object handles both chunks, since it must remember how the first ended.
        inplace::CleanUp stream;
        first.resize(stream.apply(first));
        second.resize(stream.apply(second));
        EXPECT_EQ(first + second, whole) << split;
    }
}

} // namespace
} // namespace velmor::convert
