/*
 * Applies the two byte rules of the header to whole texts. UTF-16 goes through conversions built
 * on tables that are computed from the rules at compile time, while byte text takes the rules
 * directly.
 */
#include "CodePage.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

constexpr ByteMap AnsiToAsciiBytes = ruleMap(ansiToAscii);
constexpr ByteMap AsciiToAnsiBytes = ruleMap(asciiToAnsi);
using AnsiToAscii = CharConversion<AnsiToAsciiBytes>;
using AsciiToAnsi = CharConversion<AsciiToAnsiBytes>;

} // namespace

std::u16string ansiToAscii(std::u16string_view text)
{
    return AnsiToAscii::copy(text);
}
std::u16string asciiToAnsi(std::u16string_view text)
{
    return AsciiToAnsi::copy(text);
}

namespace inplace {

void ansiToAscii(std::span<char> text)
{
    // The qualifier is needed: inside this namespace the bare name finds the span overloads, which
    // hide the byte rule.
    applyRule<convert::ansiToAscii>(text);
}

void asciiToAnsi(std::span<char> text)
{
    applyRule<convert::asciiToAnsi>(text);
}

void ansiToAscii(std::span<char16_t> text)
{
    AnsiToAscii::inPlace(text);
}
void asciiToAnsi(std::span<char16_t> text)
{
    AsciiToAnsi::inPlace(text);
}

} // namespace inplace
} // namespace velmor::convert
