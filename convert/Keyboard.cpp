/*
 * Swaps characters between the two layouts by one lookup in byte tables built at compile time from
 * the key strings. The static checks guard what those tables rest on: equal lengths, so that
 * positions pair up, and no character listed twice.
 */
#include "Keyboard.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(KeyboardRu.size() == 64 && KeyboardEn.size() == 64);

// Every character of the two tables once, and none in both: that is what makes
// one lookup per character equal to comparing it with every table position.
constexpr bool tablesAreDisjointAndUnique()
{
    // One set of counters serves both strings, so a character shared between them reaches two just
    // as one repeated within a string does.
    std::array<int, 256> seen{};
    for (const char16_t ch : KeyboardRu)
        ++seen[tableByte(ch)];
    for (const char16_t ch : KeyboardEn)
        ++seen[tableByte(ch)];
    for (const int count : seen)
        if (count > 1)
            return false;
    return true;
}
static_assert(tablesAreDisjointAndUnique());

// Starts from the Russian to English map and overlays each entry that the opposite map changes. No
// character is in both strings, so no entry is claimed twice. Й becomes Q and Q becomes Й, whereas
// two passes in a row would turn Й into Q and back again.
constexpr ByteMap bothWays()
{
    ByteMap map = positionMap(KeyboardRu, KeyboardEn);
    const ByteMap back = positionMap(KeyboardEn, KeyboardRu);
    for (int b = 0; b < 256; ++b)
        if (back[b] != b)
            map[b] = back[b];
    return map;
}

constexpr ByteMap RusToEngBytes = positionMap(KeyboardRu, KeyboardEn);
constexpr ByteMap EngToRusBytes = positionMap(KeyboardEn, KeyboardRu);
constexpr ByteMap ReverseBytes = bothWays();
using RusToEng = CharConversion<RusToEngBytes>;
using EngToRus = CharConversion<EngToRusBytes>;
using Reverse = CharConversion<ReverseBytes>;

} // namespace

Converted rusToEng(std::u16string_view text)
{
    return {RusToEng::copy(text), {}};
}
Converted engToRus(std::u16string_view text)
{
    return {EngToRus::copy(text), {}};
}
Converted layoutReverse(std::u16string_view text)
{
    return {Reverse::copy(text), {}};
}

namespace inplace {
void rusToEng(std::span<char> text)
{
    RusToEng::inPlace(text);
}
void engToRus(std::span<char> text)
{
    EngToRus::inPlace(text);
}
void layoutReverse(std::span<char> text)
{
    Reverse::inPlace(text);
}
void rusToEng(std::span<char16_t> text)
{
    RusToEng::inPlace(text);
}
void engToRus(std::span<char16_t> text)
{
    EngToRus::inPlace(text);
}
void layoutReverse(std::span<char16_t> text)
{
    Reverse::inPlace(text);
}
} // namespace inplace

} // namespace velmor::convert
