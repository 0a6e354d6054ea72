/*
 * Checks that the Windows-1251 table pairs the 256 byte values with 256 different UTF-16 code
 * units, that fromUnicode is negative for the rest, and that whole strings follow the same table.
 */
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <set>

namespace velmor::cp1251 {
namespace {

TEST(Cp1251, EveryByteRoundTripsAndNoTwoBytesShareACharacter)
{
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char16_t u = toUnicode(std::uint8_t(b));
        EXPECT_EQ(fromUnicode(u), b) << std::hex << b;
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp1251, EveryOtherCodeUnitIsOutside)
{
    int inside = 0;
    for (int u = 0; u < 0x10000; ++u) {
        const int b = fromUnicode(char16_t(u));
        if (b >= 0) {
            ++inside;
            EXPECT_EQ(toUnicode(std::uint8_t(b)), u) << std::hex << u;
        }
    }
    EXPECT_EQ(inside, 256);
}

TEST(Cp1251, DecodeAndEncode)
{
    EXPECT_EQ(decode("\xCF\xF0\xE8\xE2\xE5\xF2 \x97 \x98\xB9"), u"Привет — \u0098№");
    EXPECT_EQ(encode(u"Привет — №"), "\xCF\xF0\xE8\xE2\xE5\xF2 \x97 \xB9");
    // The emoji is two code units, each replaced on its own, so é and 😀 together give three
    // question marks.
    EXPECT_EQ(encode(u"aé😀b"), "a???b");
    EXPECT_EQ(encode(u"é", '_'), "_");
}

} // namespace
} // namespace velmor::cp1251
