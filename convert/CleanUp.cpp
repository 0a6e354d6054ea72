#include "CleanUp.h"

#include "ConvertedWriter.h"

namespace velmor::convert {
namespace {

// The first position from `from` on (at least 1) that repeats the collapsing
// character before it, or the text's length. Blocks of 16 characters are
// tested without an early exit, which the compiler turns into vector code;
// prose has a repeat only every few hundred characters.
std::size_t nextRepeat(std::u16string_view text, std::size_t from)
{
    constexpr std::size_t Block = 16;
    const char16_t* const chars = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    for (; i + Block <= n; i += Block) {
        bool found = false;
        for (std::size_t k = i; k < i + Block; ++k)
            found |= (chars[k] == chars[k - 1]) & collapses(chars[k]);
        if (found)
            break;
    }
    for (; i < n; ++i)
        if (chars[i] == chars[i - 1] && collapses(chars[i]))
            return i;
    return n;
}

} // namespace

Converted cleanUp(std::u16string_view text)
{
    const std::size_t n = text.size();
    ConvertedWriter out(n);
    std::size_t pending = 0; // the first input character not yet written
    for (std::size_t repeat = nextRepeat(text, 1); repeat < n;) {
        // A run begins at repeat - 1. Its survivor takes its format from the
        // run's last character, the one the step-by-step deletion would keep.
        std::size_t last = repeat;
        while (last + 1 < n && text[last + 1] == text[repeat])
            ++last;
        out.copy(text, pending, repeat - 1 - pending);
        out.put(text[repeat], last);
        pending = last + 1;
        repeat = nextRepeat(text, last + 2);
    }
    out.copy(text, pending, n - pending);
    return out.finish(n);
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
