/*
 * Converts whole strings between Windows-1251 and UTF-16 one unit at a time, so the length and
 * each position stay the same.
 */
#include "Cp1251.h"

namespace velmor::cp1251 {

std::u16string decode(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(std::uint8_t(bytes[i]));
    return out;
}

std::string encode(std::u16string_view text, char replacement)
{
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int b = fromUnicode(text[i]);
        // A surrogate pair is two units and gives two replacements.
        out[i] = b < 0 ? replacement : char(b);
    }
    return out;
}

} // namespace velmor::cp1251
