/*
 * Changes letter case by table lookup. Two maps, built at compile time from the same letter lists
 * read in opposite directions, serve both the copying and the in-place functions; a character in
 * neither list stays as it is.
 */
#include "Case.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(SmallLetters.size() == 73 && CapitalLetters.size() == 73);

// For example ж, byte 0xE6, becomes Ж, byte 0xC6.
constexpr ByteMap UpperCaseBytes = positionMap(SmallLetters, CapitalLetters);
constexpr ByteMap LowerCaseBytes = positionMap(CapitalLetters, SmallLetters);
using UpperCase = CharConversion<UpperCaseBytes>;
using LowerCase = CharConversion<LowerCaseBytes>;

} // namespace

Converted upperCase(std::u16string_view text)
{
    return {UpperCase::copy(text), {}};
}
Converted lowerCase(std::u16string_view text)
{
    return {LowerCase::copy(text), {}};
}

namespace inplace {
void upperCase(std::span<char> text)
{
    UpperCase::inPlace(text);
}
void lowerCase(std::span<char> text)
{
    LowerCase::inPlace(text);
}
void upperCase(std::span<char16_t> text)
{
    UpperCase::inPlace(text);
}
void lowerCase(std::span<char16_t> text)
{
    LowerCase::inPlace(text);
}
} // namespace inplace

} // namespace velmor::convert
