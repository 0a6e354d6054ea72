// The layout judge on any text: never a crash or a read out of bounds, the
// text keeps its length, and only characters of letter keys change, each into
// the character of the same key in the other layout.

#include "LayoutFix.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

using namespace velmor::layoutfix;

// A small word list stands in for the dictionaries: what is fuzzed is the
// splitting into words and the decisions, not the spelling.
class WordList final : public Lexicon
{
public:
    bool knows(Script script, std::u16string_view word) const override
    {
        std::u16string lower;
        for (const char16_t c : word)
            lower += toLower(c);
        return (script == Script::Cyrillic ? russian_ : english_).count(lower) != 0;
    }

private:
    std::unordered_set<std::u16string> russian_{u"привет", u"как",    u"дела", u"и",
                                                u"еру",    u"любовь", u"не",   u"знаю"};
    std::unordered_set<std::u16string> english_{u"hello", u"the",  u"world",
                                                u"in",    u"alex", u"don't"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const WordList words;
    static LayoutFixer fixer(words);
    // Two bytes a UTF-16 unit; the odd byte out is dropped.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
    const std::u16string fixed = fixer.fix(text);
    if (fixed.size() != text.size())
        std::abort();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (fixed[i] != text[i] && fixed[i] != keyToCyrillic(text[i]) &&
            fixed[i] != keyToLatin(text[i]))
            std::abort();
    }
    if (!text.empty())
        fixer.judgeWordBefore(text, text.size(), data[0] & 1);
    return 0;
}
