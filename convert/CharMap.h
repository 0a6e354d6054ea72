#pragma once
// A one-for-one character conversion, defined on Windows-1251 bytes and lifted
// to UTF-16: the byte table is the only thing written down, the Unicode table is
// derived from it at compile time. A character outside the code page has no
// entry and passes unchanged.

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

// Applies `convert` (char16_t -> char16_t) to every character of `text`.
// Converting through a small buffer that stays in the cache and appending it
// writes the result once, instead of zero-filling a string and then filling it.
template <typename Convert> std::u16string mapCharacters(std::u16string_view text, Convert convert)
{
    constexpr std::size_t Chunk = 2048;
    std::u16string out;
    out.reserve(text.size());
    char16_t buffer[Chunk];
    for (std::size_t start = 0; start < text.size(); start += Chunk) {
        const std::size_t n = std::min(Chunk, text.size() - start);
        const char16_t* in = text.data() + start;
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = convert(in[i]);
        out.append(buffer, n);
    }
    return out;
}

class CharMap
{
public:
    constexpr explicit CharMap(const ByteMap& bytes) : bytes_(bytes)
    {
        // Unlisted characters get a zero difference, so the lookup needs no branch.
        for (int b = 0; b < 256; ++b) {
            const char16_t from = cp1251::toUnicode(std::uint8_t(b));
            const char16_t to = cp1251::toUnicode(bytes[b]);
            difference_[cp1251::blockOf(from)][from & 0xFF] = char16_t(to - from);
        }
    }

    constexpr std::uint8_t byte(std::uint8_t b) const { return bytes_[b]; }

    constexpr char16_t character(char16_t ch) const
    {
        return char16_t(ch + difference_[cp1251::blockOf(ch)][ch & 0xFF]);
    }

    const ByteMap& bytes() const { return bytes_; }

    void apply(std::span<char> text) const
    {
        for (char& c : text)
            c = char(bytes_[std::uint8_t(c)]);
    }

    std::u16string apply(std::u16string_view text) const
    {
        return mapCharacters(text, [this](char16_t ch) { return character(ch); });
    }

private:
    ByteMap bytes_;
    std::array<std::array<char16_t, 256>, cp1251::BlockCount> difference_{};
};

} // namespace velmor::convert
