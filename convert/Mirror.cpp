#include "Mirror.h"

#include "ConvertedWriter.h"

#include <algorithm>

namespace velmor::convert {
namespace {

constexpr bool isHighSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}
constexpr bool isLowSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

bool holdsSurrogate(const char16_t* chars, std::size_t length)
{
    // No early exit: a loop without one becomes vector code.
    bool found = false;
    for (std::size_t i = 0; i < length; ++i)
        found |= (chars[i] & 0xF800) == 0xD800;
    return found;
}

} // namespace

Converted mirror(std::u16string_view text)
{
    const std::size_t n = text.size();
    if (n < 2)
        return {std::u16string(text), {}};

    // The text is reversed a cache-sized block at a time, from its end. A block
    // without surrogates is one plain reversal and one reversed span; only a
    // block that holds a surrogate goes character by character, so that a pair
    // stays a pair, in order, with a small forward span of its own.
    constexpr std::size_t Block = 2048;
    char16_t buffer[Block + 1]; // + 1: a pair may reach one unit before its block
    ConvertedWriter out(n);
    for (std::size_t end = n; end > 0;) {
        const std::size_t start = end - std::min(Block, end);
        const char16_t* const chars = text.data();
        if (!holdsSurrogate(chars + start, end - start)) {
            std::reverse_copy(chars + start, chars + end, buffer);
            out.appendText(buffer, end - start);
            out.addSources(end - 1, end - start, -1);
            end = start;
            continue;
        }
        std::size_t written = 0;
        while (end > start) {
            if (end >= 2 && isLowSurrogate(chars[end - 1]) && isHighSurrogate(chars[end - 2])) {
                buffer[written++] = chars[end - 2];
                buffer[written++] = chars[end - 1];
                out.addSources(end - 2, 2, 1);
                end -= 2;
            } else {
                buffer[written++] = chars[end - 1];
                out.addSources(end - 1, 1, -1);
                end -= 1;
            }
        }
        out.appendText(buffer, written);
    }
    return out.finish(n);
}

namespace inplace {
void mirror(std::span<char> text)
{
    std::reverse(text.begin(), text.end());
}
} // namespace inplace

} // namespace velmor::convert
