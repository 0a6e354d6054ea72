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

} // namespace

Converted mirror(std::u16string_view text)
{
    const std::size_t n = text.size();
    if (n < 2)
        return {std::u16string(text), {}};
    ConvertedWriter out(n);
    for (std::size_t end = n; end > 0;) {
        // The character that ends at `end`: one unit, or a whole surrogate pair.
        const std::size_t width =
            end >= 2 && isLowSurrogate(text[end - 1]) && isHighSurrogate(text[end - 2]) ? 2 : 1;
        for (std::size_t i = end - width; i < end; ++i)
            out.put(text[i], i);
        end -= width;
    }
    return out.finish();
}

namespace inplace {
void mirror(std::span<char> text)
{
    std::reverse(text.begin(), text.end());
}
} // namespace inplace

} // namespace velmor::convert
