#include "Trigrams.h"

#include "TrigramTables.h"

#include <algorithm>
#include <string>

namespace velmor::layoutfix {
namespace {

constexpr int RussianSize = 34; // а..я, ё, the edge
constexpr int EnglishSize = 28; // a..z, the apostrophe, the edge

// The alphabet index of a lower-case letter, -1 outside the alphabet.
int russianIndex(char16_t c)
{
    if (c >= u'а' && c <= u'е')
        return c - u'а' + 1;
    if (c == u'ё')
        return 7;
    if (c >= u'ж' && c <= u'я')
        return c - u'ж' + 8;
    return -1;
}

int englishIndex(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 1;
    return c == u'\'' ? 27 : -1;
}

// Calls `step` with the table index of each sequence of `word`, end of word
// included; false when a character of it has no place in the language.
template <typename Step> bool forEachSequence(Script script, std::u16string_view word, Step&& step)
{
    const bool russian = script == Script::Cyrillic;
    const int size = russian ? RussianSize : EnglishSize;
    int first = 0;
    int second = 0;
    const auto next = [&](int index) {
        step((first * size + second) * size + index);
        first = second;
        second = index;
    };
    for (const char16_t c : word) {
        const int index = russian ? russianIndex(toLower(c)) : englishIndex(toLower(c));
        if (index < 0)
            return false;
        next(index);
    }
    next(0);
    return true;
}

} // namespace

std::optional<double> trigramCost(Script script, std::u16string_view word)
{
    const auto* costs = reinterpret_cast<const unsigned char*>(
        script == Script::Cyrillic ? tables::RussianCosts : tables::EnglishCosts);
    if (word.empty())
        return std::nullopt;
    unsigned total = 0;
    if (!forEachSequence(script, word, [&](int index) { total += costs[index]; }))
        return std::nullopt;
    return double(total) / double(word.size() + 1);
}

bool mayBeDictionaryWord(Script script, std::u16string_view word)
{
    if (script == Script::Cyrillic &&
        std::any_of(word.begin(), word.end(), [](char16_t c) { return c == u'ё' || c == u'Ё'; }))
        return true;
    std::u16string apostrophes;
    if (script == Script::Latin && word.find(u'\u2019') != std::u16string_view::npos) {
        apostrophes.assign(word);
        std::replace(apostrophes.begin(), apostrophes.end(), u'\u2019', u'\'');
        word = apostrophes;
    }
    const auto* seen = reinterpret_cast<const unsigned char*>(
        script == Script::Cyrillic ? tables::RussianSeen : tables::EnglishSeen);
    // The word lists unmunch expands miss a few forms the dictionaries take
    // (используя): one unknown sequence may be one of theirs, two are not.
    int unseen = 0;
    const bool letters = forEachSequence(script, word, [&](int index) {
        unseen += (seen[index / 8] >> (index % 8) & 1) == 0 ? 1 : 0;
    });
    return letters && unseen < 2;
}

} // namespace velmor::layoutfix
