#pragma once
// Windows-1251, the code page every text conversion is defined on.
// The upper half is one forward table; the reverse mapping is derived from it.
// 0x98 has no character in the code page and maps to U+0098, so every byte
// round-trips and the table is one-to-one.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::cp1251 {

// Unicode of the bytes 0x80..0xFF; 0x00..0x7F are ASCII.
inline constexpr std::array<char16_t, 128> UpperHalf = {
    /* 0x80 */ 0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    /* 0x88 */ 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    /* 0x90 */ 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    /* 0x98 */ 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    /* 0xA0 */ 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    /* 0xA8 */ 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    /* 0xB0 */ 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    /* 0xB8 */ 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    /* 0xC0 */ 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    /* 0xC8 */ 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    /* 0xD0 */ 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    /* 0xD8 */ 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    /* 0xE0 */ 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    /* 0xE8 */ 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    /* 0xF0 */ 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    /* 0xF8 */ 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

constexpr char16_t toUnicode(std::uint8_t byte)
{
    return byte < 0x80 ? char16_t(byte) : UpperHalf[byte - 0x80];
}

// The code page's characters fall into a handful of 256-character Unicode
// blocks (Latin-1, Cyrillic, punctuation, letterlike symbols). Numbering those
// blocks gives every per-character table a small two-level form: block number
// by high byte, then the low byte. Block 0 holds no character of the code page.
inline constexpr int BlockCount = 5;

namespace detail {

struct BlockNumbers
{
    std::array<std::uint8_t, 256> ofHighByte{};
    int count = 1;
    constexpr BlockNumbers()
    {
        for (int b = 0; b < 256; ++b) {
            const int high = toUnicode(std::uint8_t(b)) >> 8;
            if (ofHighByte[high] == 0)
                ofHighByte[high] = std::uint8_t(count++);
        }
    }
};

inline constexpr BlockNumbers blockNumbers;
static_assert(blockNumbers.count == BlockCount);

struct Reverse
{
    std::array<std::array<std::int16_t, 256>, BlockCount> bytes{};
    constexpr Reverse()
    {
        for (auto& block : bytes)
            block.fill(-1);
        for (int b = 0; b < 256; ++b) {
            const char16_t u = toUnicode(std::uint8_t(b));
            bytes[blockNumbers.ofHighByte[u >> 8]][u & 0xFF] = std::int16_t(b);
        }
    }
};

inline constexpr Reverse reverse;

} // namespace detail

// The number of the block `ch` lies in; 0 when the code page has nothing there.
constexpr int blockOf(char16_t ch)
{
    return detail::blockNumbers.ofHighByte[ch >> 8];
}

// The byte of a character, or -1 when the code page lacks it.
constexpr int fromUnicode(char16_t ch)
{
    return detail::reverse.bytes[blockOf(ch)][ch & 0xFF];
}

constexpr bool contains(char16_t ch)
{
    return fromUnicode(ch) >= 0;
}

std::u16string decode(std::string_view bytes);

// Characters outside the code page become `replacement`.
std::string encode(std::u16string_view text, char replacement = '?');

} // namespace velmor::cp1251
