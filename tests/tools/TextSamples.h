#pragma once
// Test text: samples are written in UTF-8 source literals and turned into the
// other encodings here.

#include "Codec.h"
#include "Cp1251.h"

#include <string>
#include <string_view>

namespace velmor::text::test {

inline std::u16string fromUtf8(std::string_view utf8)
{
    std::u16string text;
    makeDecoder(Encoding::Utf8)->decode(utf8, true, text);
    return text;
}

inline std::string encoded(std::u16string_view text, Encoding encoding)
{
    std::string bytes;
    makeEncoder(encoding)->encode(text, bytes);
    return bytes;
}

// The Windows-1251 bytes of a UTF-8 literal.
inline std::string cp1251(std::string_view utf8)
{
    return cp1251::encode(fromUtf8(utf8));
}

} // namespace velmor::text::test
