#include "Mirror.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(result.source, e.source);
    }
}

TEST(Mirror, TwiceGivesTheTextBack)
{
    const std::u16string text = u"Строка\r\nline 😀 é\r\n\tconv" + std::u16string(test::Foreign);
    EXPECT_EQ(mirror(mirror(text).text).text, text);
}

TEST(Mirror, Bytes)
{
    EXPECT_EQ(test::appliedTo(inplace::mirror, "ab\r\ncd\xE9"), "\xE9"
                                                                "dc\n\rba");
    EXPECT_EQ(test::appliedTo(inplace::mirror, ""), "");
}

} // namespace
} // namespace velmor::convert
