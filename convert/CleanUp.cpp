#include "CleanUp.h"

#include "ConvertedWriter.h"

namespace velmor::convert {
namespace {

// The first position that repeats the collapsing character before it, or the
// text's length.
std::size_t firstRepeat(std::u16string_view text)
{
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == text[i - 1] && collapses(text[i]))
            return i;
    return text.size();
}

} // namespace

Converted cleanUp(std::u16string_view text)
{
    const std::size_t repeat = firstRepeat(text);
    if (repeat == text.size())
        return {std::u16string(text), {}};

    ConvertedWriter out(text.size());
    for (std::size_t i = 0; i < repeat; ++i)
        out.put(text[i], i);
    for (std::size_t i = repeat; i < text.size(); ++i) {
        // A repeat is dropped; the run's survivor takes its format from the
        // run's last character, the one the step-by-step deletion would keep.
        if (text[i] == text[i - 1] && collapses(text[i]))
            out.setLastSource(i);
        else
            out.put(text[i], i);
    }
    return out.finish();
}

namespace inplace {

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

} // namespace inplace
} // namespace velmor::convert
