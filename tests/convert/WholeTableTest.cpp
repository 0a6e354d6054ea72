// Whole-table checks: every byte and every UTF-16 code unit through every
// one-for-one conversion, against the tables read the way they are written,
// and the round trips against a checked-in list of what does not come back.

#include "Case.h"
#include "Cipher.h"
#include "CodePage.h"
#include "Keyboard.h"
#include "Translit.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace velmor::convert {
namespace {

using test::allBytes;
using test::allCodeUnits;
using test::appliedTo;
using test::BytesInPlace;

// One conversion in three forms, so that the same check can run it into a new string, on
// Windows-1251 bytes and on UTF-16 in place.
struct OneForOne
{
    const char* name;
    std::u16string (*text)(std::u16string_view);
    BytesInPlace bytes;
    void (*textInPlace)(std::span<char16_t>);
};

// Fits a conversion that returns Converted to the signature of the text member, dropping the
// spans. The conversion is a template argument, so each instance is a plain function whose address
// the table can hold.
template <Converted (*Convert)(std::u16string_view)> std::u16string textOf(std::u16string_view t)
{
    return Convert(t).text;
}

// The inplace functions are overloaded, so an entry gives the same name twice and the type of the
// member, a span of char or of char16_t, picks the overload.
const OneForOne Conversions[] = {
    {"rus-eng", textOf<rusToEng>, inplace::rusToEng, inplace::rusToEng},
    {"eng-rus", textOf<engToRus>, inplace::engToRus, inplace::engToRus},
    {"reverse", textOf<layoutReverse>, inplace::layoutReverse, inplace::layoutReverse},
    {"to-latin", textOf<toLatin>, inplace::toLatin, inplace::toLatin},
    {"from-latin", textOf<fromLatin>, inplace::fromLatin, inplace::fromLatin},
    {"upper", textOf<upperCase>, inplace::upperCase, inplace::upperCase},
    {"lower", textOf<lowerCase>, inplace::lowerCase, inplace::lowerCase},
    {"ansi-ascii", ansiToAscii, inplace::ansiToAscii, inplace::ansiToAscii},
    {"ascii-ansi", asciiToAnsi, inplace::asciiToAnsi, inplace::asciiToAnsi},
    {"encrypt", encryptText, inplace::encryptText, inplace::encryptText},
    {"decrypt", decryptText, inplace::decryptText, inplace::decryptText},
};

// An unknown name throws instead of falling back to some entry, so a misspelt name fails the test
// that uses it. The reference stays valid, as it points into the static table.
const OneForOne& conversion(std::string_view name)
{
    for (const OneForOne& c : Conversions)
        if (c.name == name)
            return c;
    throw std::invalid_argument(std::string(name));
}

// A character of Windows-1251 becomes the character of its converted byte;
// every other code unit, surrogates included, stays. In place or into a new
// string, the result is the same.
TEST(WholeTable, EveryCodeUnitFollowsItsByte)
{
    const std::u16string units = allCodeUnits();
    for (const OneForOne& c : Conversions) {
        SCOPED_TRACE(c.name);
        // The bytes go in as 0 to 255 in order, so converted[b] is the result for byte b and
        // serves as a lookup table below.
        const std::string converted = appliedTo(c.bytes, allBytes());
        const std::u16string result = c.text(units);
        ASSERT_EQ(result.size(), units.size());
        std::u16string inPlace = units;
        c.textInPlace(inPlace);
        EXPECT_EQ(inPlace, result);
        // Ten mismatches are enough to show a pattern; without the limit one wrong conversion
        // could report thousands of code units.
        int wrong = 0;
        for (std::size_t u = 0; u < units.size() && wrong < 10; ++u) {
            const int b = cp1251::fromUnicode(char16_t(u));
            const char16_t expected =
                b < 0 ? char16_t(u) : cp1251::toUnicode(std::uint8_t(converted[std::size_t(b)]));
            if (result[u] != expected) {
                ++wrong;
                ADD_FAILURE() << std::hex << "U+" << u << " became U+" << int(result[u]);
            }
        }
    }
}

// The tables the way they are written: compare a character with every
// position in order, replace it on a match and go on comparing.
char16_t byPositions(char16_t ch, std::u16string_view from, std::u16string_view to)
{
    // ch itself is overwritten, so a replaced character can match again further on and the order
    // of the table matters. With from "ab" and to "bc", a becomes b at position 0 and then c at
    // position 1.
    for (std::size_t i = 0; i < from.size(); ++i)
        if (ch == from[i])
            ch = to[i];
    return ch;
}

// Reads the layout table in both directions in one pass. The else keeps a position from exchanging
// a character and at once exchanging it back; later positions still compare the new character.
char16_t bothWays(char16_t ch)
{
    for (std::size_t i = 0; i < KeyboardRu.size(); ++i) {
        if (ch == KeyboardRu[i])
            ch = KeyboardEn[i];
        else if (ch == KeyboardEn[i])
            ch = KeyboardRu[i];
    }
    return ch;
}

TEST(WholeTable, PositionTablesMatchTheirStepByStepReading)
{
    struct Reading
    {
        const char* name;
        std::u16string_view from, to;
    } const readings[] = {
        {"rus-eng", KeyboardRu, KeyboardEn},       {"eng-rus", KeyboardEn, KeyboardRu},
        {"to-latin", TranslitCyr, TranslitLatOut}, {"from-latin", TranslitLatIn, TranslitCyr},
        {"upper", SmallLetters, CapitalLetters},   {"lower", CapitalLetters, SmallLetters},
    };
    const std::u16string units = allCodeUnits();
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.name);
        const std::u16string result = conversion(r.name).text(units);
        for (std::size_t u = 0; u < units.size(); ++u)
            ASSERT_EQ(result[u], byPositions(char16_t(u), r.from, r.to)) << std::hex << u;
    }
    const std::u16string reversed = layoutReverse(units).text;
    for (std::size_t u = 0; u < units.size(); ++u)
        ASSERT_EQ(reversed[u], bothWays(char16_t(u))) << std::hex << u;
}

TEST(WholeTable, CodePagesMoveTheLetterRangesOnly)
{
    struct Range
    {
        int first, last, shift;
    };
    // The new value is computed from b, not from what out already holds, so shifts never add up,
    // and bytes outside the ranges stay.
    const auto byRanges = [](std::initializer_list<Range> ranges) {
        std::string out = allBytes();
        for (const Range& r : ranges)
            for (int b = r.first; b <= r.last; ++b)
                out[std::size_t(b)] = char(b + r.shift);
        return out;
    };
    // 0xC0 to 0xEF move down by 0x40 to 0x80 to 0xAF, but 0xF0 to 0xFF move down by only 0x10, to
    // 0xE0 to 0xEF.
    EXPECT_EQ(appliedTo(inplace::ansiToAscii, allBytes()),
              byRanges({{0xC0, 0xDF, -0x40}, {0xE0, 0xEF, -0x40}, {0xF0, 0xFF, -0x10}}));
    // 0x80 moves to 0xC0 while 0xC0 is in no range and stays, so two bytes end as 0xC0 and a round
    // trip cannot restore both.
    EXPECT_EQ(appliedTo(inplace::asciiToAnsi, allBytes()),
              byRanges({{0x80, 0x9F, 0x40}, {0xA0, 0xAF, 0x40}, {0xE0, 0xEF, 0x10}}));
}

// "<round trip> <byte> <byte back>" lines, grouped by round trip.
std::map<std::string, std::map<int, int>> roundTripExceptions()
{
    // If the file does not open, this is one failure and the lists stay empty, so each round trip
    // is then expected to restore every byte.
    std::ifstream file(VELMOR_TEST_DATA_DIR "/roundtrip-exceptions.txt");
    EXPECT_TRUE(file) << "roundtrip-exceptions.txt";
    std::map<std::string, std::map<int, int>> lists;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        int byte = 0, back = 0;
        // std::hex stays in force for both numbers: a line ending in "c0 e0" says that byte 0xC0
        // comes back as 0xE0.
        fields >> name >> std::hex >> byte >> back;
        lists[name][byte] = back;
    }
    return lists;
}

TEST(WholeTable, RoundTripsLoseOnlyTheListedBytes)
{
    struct RoundTrip
    {
        const char* name;
        const char* first;
        const char* second;
    } const roundTrips[] = {
        {"rus-eng-rus", "rus-eng", "eng-rus"},
        {"eng-rus-eng", "eng-rus", "rus-eng"},
        {"reverse-reverse", "reverse", "reverse"},
        {"cyr-lat-cyr", "to-latin", "from-latin"},
        {"lat-cyr-lat", "from-latin", "to-latin"},
        {"upper-lower", "upper", "lower"},
        {"lower-upper", "lower", "upper"},
        {"ansi-ascii-ansi", "ansi-ascii", "ascii-ansi"},
        {"ascii-ansi-ascii", "ascii-ansi", "ansi-ascii"},
        {"encrypt-decrypt", "encrypt", "decrypt"},
    };
    auto lists = roundTripExceptions();
    for (const RoundTrip& trip : roundTrips) {
        SCOPED_TRACE(trip.name);
        // For a trip without lines in the file, operator[] adds an empty list, which demands that
        // every byte comes back. The reference is valid only until the erase below.
        const std::map<int, int>& lost = lists[trip.name];
        const std::string back = appliedTo(conversion(trip.second).bytes,
                                           appliedTo(conversion(trip.first).bytes, allBytes()));
        for (int b = 0; b < 256; ++b) {
            const auto listed = lost.find(b);
            // A listed byte has to come back as exactly the listed value, so one that changes
            // differently, or no longer changes, fails as well.
            EXPECT_EQ(std::uint8_t(back[std::size_t(b)]), listed == lost.end() ? b : listed->second)
                << std::hex << b;
        }
        // Lists are removed once checked, so what is left after the loop belongs to names that no
        // trip has, such as a misspelt one.
        lists.erase(trip.name);
    }
    for (const auto& [name, unused] : lists)
        ADD_FAILURE() << "exceptions listed for an unknown round trip: " << name;
}

} // namespace
} // namespace velmor::convert
