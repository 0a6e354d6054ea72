#pragma once
// Test text written the way the tables write it: Windows-1251 bytes with \x escapes.

#include "Cp1251.h"

#include <span>
#include <string>
#include <string_view>

namespace velmor::convert::test {

inline std::u16string cp(std::string_view bytes)
{
    return cp1251::decode(bytes);
}

inline std::string allBytes()
{
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

// Every UTF-16 code unit once, in order.
inline std::u16string allCodeUnits()
{
    std::u16string units(0x10000, u'\0');
    for (int u = 0; u < 0x10000; ++u)
        units[u] = char16_t(u);
    return units;
}

// A text of characters outside Windows-1251: Latin with accents, Greek, an
// emoji (a surrogate pair), a CJK character.
inline constexpr std::u16string_view Foreign = u"é ü ß Ωλ 😀 漢";

using BytesInPlace = void (*)(std::span<char>);

inline std::string appliedTo(BytesInPlace convert, std::string bytes)
{
    convert(bytes);
    return bytes;
}

} // namespace velmor::convert::test
