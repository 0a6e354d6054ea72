#pragma once
// Words typed in the wrong keyboard layout: which ones, and what they were
// meant to be. Each word is judged on its own, in the dictionary of each
// script first and by letter-sequence likelihoods when neither dictionary
// knows it; a word both readings leave uncertain is never changed.

#include "Script.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::layoutfix {

class Lexicon
{
public:
    virtual ~Lexicon() = default;
    // Whether the dictionary of `script` holds `word` (letters of that
    // script, perhaps with an apostrophe inside) in the case it is written.
    virtual bool knows(Script script, std::u16string_view word) const = 0;
};

enum class Reason {
    // The other reading is a dictionary word and this one is not.
    Dictionary,
    // Neither is a dictionary word, and the other reading is by far the likelier.
    Likelihood,
    // A one- or two-letter dictionary word in the other reading, between words
    // of that script.
    Neighbours,
};

struct WordFix
{
    // In UTF-16 units of the text; the replacement has the same length.
    std::size_t start = 0;
    std::u16string replacement;
    Script typedIn = Script::Latin;
    Reason reason = Reason::Dictionary;

    friend bool operator==(const WordFix&, const WordFix&) = default;
};

class LayoutFixer
{
public:
    explicit LayoutFixer(const Lexicon& lexicon);
    ~LayoutFixer();
    LayoutFixer(const LayoutFixer&) = delete;
    LayoutFixer& operator=(const LayoutFixer&) = delete;

    // The wrong-layout words of `text`, in order.
    std::vector<WordFix> find(std::u16string_view text);

    // The text with those words converted.
    std::u16string fix(std::u16string_view text);
    // The same in place; returns how many words changed.
    std::size_t fixInPlace(std::u16string& text);

    // The word that ends exactly at `end` (a word being ended as it is typed),
    // judged alone: its fix, or an empty replacement when it stays. Only the
    // dictionary and a clear likelihood count here, never the neighbours;
    // `asked`, when the user asks for this word to be judged, takes any
    // evidence for the other reading.
    WordFix judgeWordBefore(std::u16string_view text, std::size_t end, bool asked = false);

private:
    struct Impl;
    Impl* impl_;
};

void applyFixes(std::u16string& text, const std::vector<WordFix>& fixes);

} // namespace velmor::layoutfix
