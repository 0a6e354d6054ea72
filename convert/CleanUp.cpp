#include "CleanUp.h"

#include <algorithm>
#include <numeric>

namespace velmor::convert {
namespace {

// The first position at or after `from` that repeats the collapsing character
// before it, or the text's length.
std::size_t nextRepeat(std::u16string_view text, std::size_t from)
{
    for (std::size_t i = std::max<std::size_t>(from, 1); i < text.size(); ++i)
        if (text[i] == text[i - 1] && collapses(text[i]))
            return i;
    return text.size();
}

} // namespace

Converted cleanUp(std::u16string_view text)
{
    std::size_t repeat = nextRepeat(text, 1);
    if (repeat == text.size())
        return {std::u16string(text), {}};

    Converted out;
    out.text.reserve(text.size());
    out.source.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        // Keep [start, repeat), then skip the rest of the run, whose last
        // character lends the survivor its format.
        out.text.append(text.substr(start, repeat - start));
        const std::size_t kept = out.source.size();
        out.source.resize(kept + (repeat - start));
        std::iota(out.source.begin() + std::ptrdiff_t(kept), out.source.end(),
                  std::uint32_t(start));
        if (repeat == text.size())
            break;
        std::size_t runEnd = repeat;
        while (runEnd < text.size() && text[runEnd] == text[repeat])
            ++runEnd;
        out.source.back() = std::uint32_t(runEnd - 1);
        start = runEnd;
        repeat = nextRepeat(text, runEnd);
    }
    return out;
}

namespace bytes {

std::size_t CleanUp::apply(std::span<char> chunk)
{
    std::size_t kept = 0;
    char last = last_;
    for (const char c : chunk) {
        if (c == last && collapses(char16_t(std::uint8_t(c))))
            continue;
        chunk[kept++] = c;
        last = c;
    }
    last_ = last;
    return kept;
}

std::size_t cleanUp(std::span<char> text)
{
    return CleanUp().apply(text);
}

} // namespace bytes
} // namespace velmor::convert
