#pragma once
// The whole text between Windows-1251 and DOS-866. Only the letters А to я
// (without Ё and ё) move; every other byte stays.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmor::convert {

// The byte rules themselves.
constexpr std::uint8_t ansiToAscii(std::uint8_t b)
{
    if (b >= 0xF0) // р to я
        return std::uint8_t(b - 0x10);
    if (b >= 0xC0) // А to п
        return std::uint8_t(b - 0x40);
    return b;
}

constexpr std::uint8_t asciiToAnsi(std::uint8_t b)
{
    if (b >= 0x80 && b <= 0xAF) // А to п
        return std::uint8_t(b + 0x40);
    if (b >= 0xE0 && b <= 0xEF) // р to я
        return std::uint8_t(b + 0x10);
    return b;
}

// The document's text, each character taken as its Windows-1251 byte; characters
// outside Windows-1251 pass unchanged. The length never changes.
std::u16string ansiToAscii(std::u16string_view text);
std::u16string asciiToAnsi(std::u16string_view text);

// The same in place, over bytes or over UTF-16.
namespace inplace {
void ansiToAscii(std::span<char> text);
void asciiToAnsi(std::span<char> text);
void ansiToAscii(std::span<char16_t> text);
void asciiToAnsi(std::span<char16_t> text);
} // namespace inplace

} // namespace velmor::convert
