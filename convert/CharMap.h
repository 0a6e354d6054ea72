#pragma once
// One-for-one character conversions, defined on Windows-1251 bytes and lifted
// to UTF-16. The byte map is the only thing written down (at compile time);
// the UTF-16 table is derived from it once, on first use. A character outside
// the code page passes unchanged.

#include "Cp1251.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmor::convert {

using ByteMap = std::array<std::uint8_t, 256>;

constexpr ByteMap identityBytes()
{
    ByteMap map{};
    for (int b = 0; b < 256; ++b)
        map[b] = std::uint8_t(b);
    return map;
}

// The byte of a table character; a table naming a character outside the code
// page does not compile.
constexpr std::uint8_t tableByte(char16_t ch)
{
    const int b = cp1251::fromUnicode(ch);
    if (b < 0)
        throw "table character outside Windows-1251";
    return std::uint8_t(b);
}

// Each character of `from` becomes the character at the same position of `to`.
// A character listed twice in `from` takes its lowest position, which is what
// comparing the positions in order and stopping at the first match gives.
constexpr ByteMap positionMap(std::u16string_view from, std::u16string_view to)
{
    if (from.size() != to.size())
        throw "tables of different lengths";
    ByteMap map = identityBytes();
    std::array<bool, 256> taken{};
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::uint8_t b = tableByte(from[i]);
        if (!taken[b])
            map[b] = tableByte(to[i]);
        taken[b] = true;
    }
    return map;
}

// The byte map of a rule given as arithmetic on bytes.
constexpr ByteMap ruleMap(std::uint8_t (*rule)(std::uint8_t))
{
    ByteMap map{};
    for (int b = 0; b < 256; ++b)
        map[b] = rule(std::uint8_t(b));
    return map;
}

// Applies a rule given as byte arithmetic in place. Blocks of a fixed 16 bytes
// let the compiler turn the rule into vector code at -O2; a table lookup,
// by contrast, goes one byte at a time.
template <std::uint8_t (*Rule)(std::uint8_t)> void applyRule(std::span<char> text)
{
    constexpr std::size_t Block = 16;
    char* const bytes = text.data();
    std::size_t i = 0;
    for (; i + Block <= text.size(); i += Block)
        for (std::size_t k = 0; k < Block; ++k)
            bytes[i + k] = char(Rule(std::uint8_t(bytes[i + k])));
    for (; i < text.size(); ++i)
        bytes[i] = char(Rule(std::uint8_t(bytes[i])));
}

// Every UTF-16 code unit's image: one load a character, which matters on long
// texts. Russian text touches only a few cache lines of it.
struct UnicodeMap
{
    explicit UnicodeMap(const ByteMap& bytes)
    {
        for (std::size_t u = 0; u < table.size(); ++u)
            table[u] = char16_t(u);
        for (int b = 0; b < 256; ++b)
            table[cp1251::toUnicode(std::uint8_t(b))] = cp1251::toUnicode(bytes[b]);
    }
    std::array<char16_t, 0x10000> table;
};

template <const ByteMap& Bytes> struct CharConversion
{
    static const UnicodeMap& unicode()
    {
        static const UnicodeMap map{Bytes};
        return map;
    }

    static void inPlace(std::span<char> text)
    {
#pragma GCC unroll 8
        for (char& c : text)
            c = char(Bytes[std::uint8_t(c)]);
    }

    static void inPlace(std::span<char16_t> text)
    {
        const auto& table = unicode().table;
        for (char16_t& c : text)
            c = table[c];
    }

    // Converting through a small buffer that stays in the cache and appending
    // it writes the result once, instead of zero-filling a string first.
    static std::u16string copy(std::u16string_view text)
    {
        constexpr std::size_t Chunk = 2048;
        const auto& table = unicode().table;
        std::u16string out;
        out.reserve(text.size());
        char16_t buffer[Chunk];
        for (std::size_t start = 0; start < text.size(); start += Chunk) {
            const std::size_t n = std::min(Chunk, text.size() - start);
            const char16_t* in = text.data() + start;
            for (std::size_t i = 0; i < n; ++i)
                buffer[i] = table[in[i]];
            out.append(buffer, n);
        }
        return out;
    }
};

} // namespace velmor::convert
