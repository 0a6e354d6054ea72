#include "CodePage.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

constexpr CharMap AnsiToAscii{ruleMap(ansiToAscii)};
constexpr CharMap AsciiToAnsi{ruleMap(asciiToAnsi)};

} // namespace

std::u16string ansiToAscii(std::u16string_view text)
{
    return AnsiToAscii.apply(text);
}
std::u16string asciiToAnsi(std::u16string_view text)
{
    return AsciiToAnsi.apply(text);
}

namespace bytes {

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

} // namespace bytes
} // namespace velmor::convert
