#pragma once
// Spelling through Enchant, with a dictionary per script: Cyrillic words are
// checked in ru_RU, Latin words in en_US, so mixed text needs no language
// switch. The personal word list is Enchant's, shared with GNOME's editors.

#include "LayoutFix.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmor::spell {

using layoutfix::Script;

// A word of a text as the spelling check sees it.
struct WordSpan
{
    std::size_t start = 0;
    std::size_t length = 0;
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The words of `text` worth checking: letters of one script, with apostrophes
// and hyphens inside; words with digits, words of both scripts, abbreviations
// in capitals, web and e-mail addresses are left out.
std::vector<WordSpan> wordsToCheck(std::u16string_view text);

class Speller final : public layoutfix::Lexicon
{
public:
    // The language tags of the two dictionaries; tests may name others.
    Speller(const char* russianTag = "ru_RU", const char* englishTag = "en_US");
    ~Speller() override;
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    bool hasDictionary(Script script) const;
    // Whether any dictionary is there at all.
    bool available() const;

    // A word in ё is known when the dictionary holds it in е.
    bool knows(Script script, std::u16string_view word) const override;

    // A word from wordsToCheck() that its script's dictionary does not hold;
    // a word whose dictionary is missing is never misspelt.
    bool isMisspelt(std::u16string_view word) const;

    // At most `limit` corrections, likeliest first.
    std::vector<std::u16string> suggestions(std::u16string_view word, std::size_t limit = 5) const;

    // Into the personal word list, kept by Enchant for every program using it.
    void addToPersonal(std::u16string_view word);
    // Accepted until this speller ends.
    void ignoreEverywhere(std::u16string_view word);

private:
    struct Dictionary;
    // `everyYo`: a word with е is right when the dictionary has it with ё
    // there, which takes a lookup per е: a spelling check can afford it, a
    // layout judgement over a whole file cannot and takes a word with ё as
    // the same word with е instead.
    bool lookUp(const Dictionary& dictionary, std::u16string_view word, bool everyYo) const;
    const Dictionary* dictionaryOf(std::u16string_view word) const;
    Dictionary* dictionaryOf(std::u16string_view word);

    void* broker_ = nullptr;
    std::unique_ptr<Dictionary> russian_;
    std::unique_ptr<Dictionary> english_;
};

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

} // namespace velmor::spell
