/*
 * Pins down which spellings of a 32-bit integer parseInt takes and which it answers with nullopt,
 * then how StrToInt turns a refusal into a PlatformError that quotes the text. Two parameterised
 * suites run one short body per listed value, so a new spelling needs only a new entry in the
 * right list.
 */
#include "IntConv.h"
#include "PlatformError.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>

namespace velmor {
namespace {

struct Accepted
{
    const char* text;
    int32_t value;
};

class ParseIntAccepts : public testing::TestWithParam<Accepted>
{
};

TEST_P(ParseIntAccepts, GivesTheValue)
{
    EXPECT_EQ(parseInt(GetParam().text), GetParam().value);
}

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

// The sign comes before the hex prefix and counts in the range check: $80000000 is 2147483648, one
// above Max, yet with a minus it is exactly Min. Leading zeros never make a number too long.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseIntAccepts,
    testing::Values(Accepted{"0", 0}, Accepted{"5", 5}, Accepted{"007", 7}, Accepted{"-1", -1},
                    Accepted{"+7", 7}, Accepted{"   42", 42}, Accepted{" +7", 7},
                    Accepted{"$FF", 255}, Accepted{"$ff", 255}, Accepted{"0x1A", 26},
                    Accepted{"0X1a", 26}, Accepted{"x10", 16}, Accepted{"X10", 16},
                    Accepted{"-$10", -16}, Accepted{"+0x10", 16}, Accepted{"$0000000000FF", 255},
                    Accepted{"2147483647", Max}, Accepted{"-2147483648", Min},
                    Accepted{"$7FFFFFFF", Max}, Accepted{"-$80000000", Min},
                    Accepted{"00000000000000000000000000000000000001", 1}));

class ParseIntRefuses : public testing::TestWithParam<const char*>
{
};

TEST_P(ParseIntRefuses, GivesNoNumber)
{
    EXPECT_EQ(parseInt(GetParam()), std::nullopt);
}

// Spaces may only lead, and a tab is no space. Values out of range are refused, not wrapped:
// 0x100000000 would otherwise become 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(NotNumbers, ParseIntRefuses,
                         testing::Values("", " ", "7 ", "\t5", "5\n", "- 5", "+", "-", "+-5", "5a",
                                         "1.0", "1e3", "FF", "$", "0x", "x", "$G", "0xx1", "00x1",
                                         "$-1", "x 1", "2147483648", "-2147483649", "$80000000",
                                         "-$80000001", "0x100000000",
                                         "99999999999999999999999999999999"));

TEST(StrToInt, ConvertsWhatParseIntAccepts)
{
    EXPECT_EQ(StrToInt(QStringLiteral(" +7")), 7);
    EXPECT_EQ(StrToInt(QStringLiteral("$FF")), 255);
}

TEST(StrToInt, RefusalNamesTheText)
{
    const struct
    {
        QString text;
        const char* message;
    } cases[] = {
        {QString(), "\"\" — неверное целое число"},
        {QStringLiteral("12a"), "\"12a\" — неверное целое число"},
        {QStringLiteral("7 "), "\"7 \" — неверное целое число"},
        {QStringLiteral("пять"), "\"пять\" — неверное целое число"},
        // Digits of other scripts are no digits here.
        {QStringLiteral("１２"), "\"１２\" — неверное целое число"},
    };
    for (const auto& c : cases) {
        try {
            // If this returns, the failure is recorded and the loop goes on to the next text.
            StrToInt(c.text);
            ADD_FAILURE() << "accepted " << c.text.toStdString();
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace velmor
