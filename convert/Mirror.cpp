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

// Texts go through in blocks of a fixed size: loops of a fixed count with no
// early exit are what the compiler turns into vector code at -O2.
constexpr std::size_t Block = 2048;

bool blockHoldsSurrogate(const char16_t* chars)
{
    std::uint16_t found = 0;
    for (std::size_t i = 0; i < Block; ++i)
        found |= (chars[i] & 0xF800) == 0xD800 ? 0xFFFF : 0;
    return found != 0;
}

void reverseBlock(const char16_t* __restrict from, char16_t* __restrict to)
{
    for (std::size_t i = 0; i < Block; ++i)
        to[i] = from[Block - 1 - i];
}

} // namespace

Converted mirror(std::u16string_view text)
{
    const std::size_t n = text.size();
    if (n < 2)
        return {std::u16string(text), {}};

    // The text is reversed a block at a time, from its end. A block without
    // surrogates is one plain reversal and one reversed span. A block that
    // holds one, and the short block at the start, go character by character,
    // so that a pair stays a pair, in order, with a small forward span.
    char16_t buffer[Block + 1]; // + 1: a pair may reach one unit before its block
    const char16_t* const chars = text.data();
    ConvertedWriter out(n);
    for (std::size_t end = n; end > 0;) {
        if (end >= Block && !blockHoldsSurrogate(chars + end - Block)) {
            reverseBlock(chars + end - Block, buffer);
            out.appendText(buffer, Block);
            out.addSources(end - 1, Block, -1);
            end -= Block;
            continue;
        }
        const std::size_t start = end - std::min(Block, end);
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
