#include "CleanUp.h"

#include "ConvertedWriter.h"

namespace velmor::convert {
namespace {

constexpr std::size_t Block = 16;

// Whether a repeat ends anywhere in the block at `chars` (the character before
// it is read too). A fixed count, no early exit and comparisons that give
// masks of the characters' own width: what the compiler turns into vector code.
bool blockHoldsRepeat(const char16_t* chars)
{
    std::uint16_t found = 0;
    for (std::size_t k = 0; k < Block; ++k) {
        const char16_t ch = chars[k];
        const std::uint16_t same = ch == chars[k - 1] ? 0xFFFF : 0;
        const std::uint16_t kind =
            (ch == u' ' ? 0xFFFF : 0) | (ch == u',' ? 0xFFFF : 0) | (ch == u'.' ? 0xFFFF : 0);
        found |= std::uint16_t(same & kind);
    }
    return found != 0;
}

// The first position from `from` on (at least 1) that repeats the collapsing
// character before it, or the text's length. Prose has a repeat only every few
// hundred characters, so whole blocks are passed over at a time.
std::size_t nextRepeat(std::u16string_view text, std::size_t from)
{
    const char16_t* const chars = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i + Block <= n && !blockHoldsRepeat(chars + i))
        i += Block;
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
