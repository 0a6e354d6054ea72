#include "Cp1251.h"

namespace velmor::cp1251 {
namespace {

// Reverse of UpperHalf for the Unicode block U+0400..U+04FF, where most of the
// upper half lives; the few others are found by a scan of 128 entries.
struct Reverse
{
    std::array<std::int16_t, 0x100> cyrillic{};
    constexpr Reverse()
    {
        cyrillic.fill(-1);
        for (int i = 0; i < 128; ++i) {
            const char16_t u = UpperHalf[i];
            if (u >= 0x400 && u < 0x500)
                cyrillic[u - 0x400] = std::int16_t(0x80 + i);
        }
    }
};

constexpr Reverse reverse;

} // namespace

int fromUnicode(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    if (ch >= 0x400 && ch < 0x500)
        return reverse.cyrillic[ch - 0x400];
    for (int i = 0; i < 128; ++i)
        if (UpperHalf[i] == ch)
            return 0x80 + i;
    return -1;
}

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
        out[i] = b < 0 ? replacement : char(b);
    }
    return out;
}

} // namespace velmor::cp1251
