#pragma once
// Test text written the way the tables write it: Windows-1251 bytes with \x escapes.

#include "Converted.h"
#include "Cp1251.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The source of every output character, read through the cursor; empty when
// the result says "position for position".
inline std::vector<std::uint32_t> sourcesOf(const Converted& result)
{
    if (result.spans.empty())
        return {};
    std::vector<std::uint32_t> sources(result.text.size());
    SourceCursor cursor(result.spans);
    for (std::uint32_t& source : sources)
        source = cursor.next();
    return sources;
}

// What is wrong with a result's spans for an input of `inputLength`
// characters, or nothing: they must tile the text in order, step by -1, 0 or
// +1 and name only input characters.
inline std::string spanFault(const Converted& result, std::size_t inputLength)
{
    if (result.spans.empty())
        return result.text.size() == inputLength ? "" : "no spans, but the length changed";
    std::size_t out = 0;
    for (const SourceSpan& span : result.spans) {
        if (span.outStart != out || span.length == 0)
            return "span at " + std::to_string(span.outStart) + " does not follow " +
                   std::to_string(out);
        if (span.step < -1 || span.step > 1)
            return "step " + std::to_string(span.step);
        const std::int64_t last =
            std::int64_t(span.inStart) + std::int64_t(span.length - 1) * span.step;
        if (span.inStart >= inputLength || last < 0 || last >= std::int64_t(inputLength))
            return "span at " + std::to_string(span.outStart) + " leaves the input";
        out += span.length;
    }
    return out == result.text.size() ? "" : "spans cover " + std::to_string(out);
}

} // namespace velmor::convert::test
