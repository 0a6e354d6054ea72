#include "Keyboard.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(KeyboardRu.size() == 64 && KeyboardEn.size() == 64);

// Every character of the two tables once, and none in both: that is what makes
// one lookup per character equal to comparing it with every table position.
constexpr bool tablesAreDisjointAndUnique()
{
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

constexpr ByteMap bothWays()
{
    ByteMap map = positionMap(KeyboardRu, KeyboardEn);
    const ByteMap back = positionMap(KeyboardEn, KeyboardRu);
    for (int b = 0; b < 256; ++b)
        if (back[b] != b)
            map[b] = back[b];
    return map;
}

constexpr CharMap RusToEng{positionMap(KeyboardRu, KeyboardEn)};
constexpr CharMap EngToRus{positionMap(KeyboardEn, KeyboardRu)};
constexpr CharMap Reverse{bothWays()};

} // namespace

Converted rusToEng(std::u16string_view text)
{
    return {RusToEng.apply(text), {}};
}
Converted engToRus(std::u16string_view text)
{
    return {EngToRus.apply(text), {}};
}
Converted layoutReverse(std::u16string_view text)
{
    return {Reverse.apply(text), {}};
}

namespace bytes {
void rusToEng(std::span<char> text)
{
    RusToEng.apply(text);
}
void engToRus(std::span<char> text)
{
    EngToRus.apply(text);
}
void layoutReverse(std::span<char> text)
{
    Reverse.apply(text);
}
} // namespace bytes

} // namespace velmor::convert
