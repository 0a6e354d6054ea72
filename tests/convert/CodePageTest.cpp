#include "CodePage.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace velmor::convert {
namespace {

using test::appliedTo;
using test::cp;

TEST(CodePage, Examples)
{
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const std::string dosPrivet = "\x8F\xE0\xA8\xA2\xA5\xE2";
    EXPECT_EQ(appliedTo(inplace::ansiToAscii, privet), dosPrivet);
    EXPECT_EQ(appliedTo(inplace::asciiToAnsi, dosPrivet), privet);
    const std::string plain = "Latin 0123 ,.;!?\r\n\t";
    EXPECT_EQ(appliedTo(inplace::ansiToAscii, plain), plain);
    EXPECT_EQ(appliedTo(inplace::asciiToAnsi, plain), plain);
    EXPECT_EQ(appliedTo(inplace::ansiToAscii, ""), "");

    // Twice is not once: р to я move on into the places of а to п.
    EXPECT_EQ(appliedTo(inplace::ansiToAscii, appliedTo(inplace::ansiToAscii, privet)),
              "\x8F\xA0\xA8\xA2\xA5\xA2");

    // «Ёлка» — ура: the opening quote, Ё and the dash do not come back.
    EXPECT_EQ(
        appliedTo(inplace::asciiToAnsi,
                  appliedTo(inplace::ansiToAscii, "\xAB\xA8\xEB\xEA\xE0\xBB \x97 \xF3\xF0\xE0")),
        "\xEB\xE8\xEB\xEA\xE0\xBB \xD7 \xF3\xF0\xE0");
}

TEST(CodePage, UnicodeTextGoesThroughItsWindows1251Bytes)
{
    const std::u16string text = u"Привет\r\n" + std::u16string(test::Foreign);
    const std::u16string dos = cp("\x8F\xE0\xA8\xA2\xA5\xE2\r\n") + std::u16string(test::Foreign);
    EXPECT_EQ(ansiToAscii(text), dos);
    EXPECT_EQ(asciiToAnsi(dos), text);
    EXPECT_EQ(ansiToAscii(u""), u"");
}

} // namespace
} // namespace velmor::convert
