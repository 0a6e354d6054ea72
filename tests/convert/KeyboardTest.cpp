/*
 * Checks the repair of text typed in the wrong keyboard layout: each character is exchanged for
 * the one on the same key of the other layout, in one direction or in both at once. One table of
 * examples runs through the three conversions and also expects them to report no spans. A separate
 * case shows what a round trip loses.
 */
#include "Keyboard.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace velmor::convert {
namespace {

using test::cp;

struct Example
{
    const char* what;
    Converted (*convert)(std::u16string_view);
    std::u16string in;
    std::u16string out;
};

TEST(Keyboard, Examples)
{
    // Привет, мир! — Hello, world. — Руддщб цщкдвю
    const std::u16string privet = cp("\xCF\xF0\xE8\xE2\xE5\xF2");
    // ё and Ё, digits, the slash and the question mark are among the characters that no direction
    // exchanges, so all three conversions must return this text as it is.
    const std::u16string untouched = cp("\xB8\xA8`~0123456789 \t\r\n\xB3\xBF\xBA\xB4\xA2/?!#-");
    // The reverse conversion decides for each character by itself, so a text with words in both
    // layouts has both exchanged in one pass.
    const Example examples[] = {
        {"rus-eng", rusToEng, privet + cp(", \xEC\xE8\xF0!"), u"Ghbdtn, vbh!"},
        {"eng-rus", engToRus, u"Ghbdtn", privet},
        {"eng-rus", engToRus, u"Hello, world.",
         cp("\xD0\xF3\xE4\xE4\xF9\xE1 \xF6\xF9\xEA\xE4\xE2\xFE")},
        {"rus-eng", rusToEng, cp("\xE1\xFE\xC1\xDE"), u",.<>"},
        {"eng-rus", engToRus, u",.<>", cp("\xE1\xFE\xC1\xDE")},
        {"rus-eng", rusToEng, cp("\xFD\xF2\xEE"), u"'nj"},
        {"eng-rus", engToRus, u"'\"", cp("\xFD\xDD")},
        {"rus-eng", rusToEng, cp("\xC6\xE6\xD5\xF5\xDA\xFA"), u":;{[}]"},
        {"eng-rus", engToRus, u":;{[}]", cp("\xC6\xE6\xD5\xF5\xDA\xFA")},
        {"rus-eng", rusToEng, untouched, untouched},
        {"eng-rus", engToRus, untouched, untouched},
        {"reverse", layoutReverse, untouched, untouched},
        {"rus-eng", rusToEng, u"Ghbdtn", u"Ghbdtn"},
        {"eng-rus", engToRus, privet, privet},
        {"reverse", layoutReverse, u"Ghbdtn", privet},
        {"reverse", layoutReverse, privet, u"Ghbdtn"},
        {"reverse", layoutReverse, u"Ghbdtn " + privet, privet + u" Ghbdtn"},
        {"eng-rus", engToRus, u"Ghbdtn\r\nvbh", privet + cp("\r\n\xEC\xE8\xF0")},
        {"rus-eng", rusToEng, u"", u""},
        {"reverse", layoutReverse, u"", u""},
        {"rus-eng", rusToEng, cp("\xD0\xF3\xE4\xE4\xF9 ") + std::u16string(test::Foreign),
         u"Hello " + std::u16string(test::Foreign)},
        {"eng-rus", engToRus, std::u16string(test::Foreign), std::u16string(test::Foreign)},
        {"reverse", layoutReverse, std::u16string(test::Foreign), std::u16string(test::Foreign)},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        const Converted result = e.convert(e.in);
        EXPECT_EQ(result.text, e.out);
        EXPECT_TRUE(result.spans.empty());
    }
}

TEST(Keyboard, RusEngRusRestoresOnlyTextWithoutLatinKeys)
{
    const std::u16string text = cp("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"); // Привет, мир
    // The comma passes rusToEng unchanged, but engToRus takes it for the key of б (0xE1), so
    // "Привет, мир" comes back as "Приветб мир".
    EXPECT_EQ(engToRus(rusToEng(text).text).text, cp("\xCF\xF0\xE8\xE2\xE5\xF2\xE1 \xEC\xE8\xF0"));
}

} // namespace
} // namespace velmor::convert
