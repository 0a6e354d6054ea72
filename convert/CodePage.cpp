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

// The rules are plain arithmetic over ranges, which the compiler turns into
// vector code; a table lookup would go one byte at a time.
void ansiToAscii(std::span<char> text)
{
    for (char& c : text)
        c = char(convert::ansiToAscii(std::uint8_t(c)));
}

void asciiToAnsi(std::span<char> text)
{
    for (char& c : text)
        c = char(convert::asciiToAnsi(std::uint8_t(c)));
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
