#include "Case.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace velmor::convert {
namespace {

using test::cp;

TEST(Case, Examples)
{
    const std::u16string mixed = u"Привет, world! ёлка\r\n12";
    EXPECT_EQ(upperCase(mixed).text, u"ПРИВЕТ, WORLD! ЁЛКА\r\n12");
    EXPECT_EQ(lowerCase(u"ПРИВЕТ, WORLD! ЁЛКА\r\n12").text, u"привет, world! ёлка\r\n12");
    EXPECT_EQ(upperCase(u"ђѓљњќћџўіґєјѕї").text, u"ЂЃЉЊЌЋЏЎІҐЄЈЅЇ");
    EXPECT_EQ(lowerCase(u"ЂЃЉЊЌЋЏЎІҐЄЈЅЇ").text, u"ђѓљњќћџўіґєјѕї");
    EXPECT_EQ(upperCase(cp("\xB5")).text, cp("\xB5")); // the micro sign has no capital here
    EXPECT_EQ(lowerCase(cp("\xB5")).text, cp("\xB5"));
    // Letters outside Windows-1251 are not this command's: é and ß stay.
    EXPECT_EQ(upperCase(test::Foreign).text, test::Foreign);
    EXPECT_EQ(lowerCase(u"É Ω").text, u"É Ω");
    EXPECT_TRUE(upperCase(mixed).spans.empty());
    EXPECT_EQ(upperCase(u"").text, u"");
}

// The pairs are those of the code page under the Unicode case mapping: check
// every byte against the C library's mapping, a source written by others.
TEST(Case, EveryByteFollowsTheUnicodeCaseMappingWithinTheCodePage)
{
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    if (utf8 == locale_t(0))
        GTEST_SKIP() << "no C.UTF-8 locale";
    int pairs = 0;
    for (int b = 0; b < 256; ++b) {
        const char16_t ch = cp1251::toUnicode(std::uint8_t(b));
        const auto within = [](wint_t mapped, char16_t original) {
            return mapped < 0x10000 && cp1251::contains(char16_t(mapped)) ? char16_t(mapped)
                                                                          : original;
        };
        const char16_t upper = within(towupper_l(ch, utf8), ch);
        const char16_t lower = within(towlower_l(ch, utf8), ch);
        EXPECT_EQ(upperCase(std::u16string(1, ch)).text[0], upper) << std::hex << b;
        EXPECT_EQ(lowerCase(std::u16string(1, ch)).text[0], lower) << std::hex << b;
        pairs += upper != ch;
    }
    freelocale(utf8);
    EXPECT_EQ(pairs, 73);
}

} // namespace
} // namespace velmor::convert
