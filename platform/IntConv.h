#pragma once
// The run-time library's whole-number conversion. parseInt is header-only and free of Qt so
// that the pure settings reader can use the very same rules as the number boxes.

#include <cstdint>
#include <optional>
#include <string_view>

class QString;

namespace velmor {

// Leading spaces, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "0x" or a bare "x" (either case). Nothing may follow the digits (not even a space) and the
// value must fit a signed 32-bit integer; anything else is no number.
constexpr std::optional<int32_t> parseInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;

    // The magnitude of INT32_MIN is one more than INT32_MAX, so the bound depends on the sign.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// parseInt over a box's text; a text that holds no number raises PlatformError with the
// message: "<text>" — неверное целое число.
int32_t StrToInt(const QString& text);

} // namespace velmor
