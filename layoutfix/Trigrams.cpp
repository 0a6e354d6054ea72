#include "Trigrams.h"

#include "TrigramTables.h"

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

} // namespace

std::optional<double> trigramCost(Script script, std::u16string_view word)
{
    const bool russian = script == Script::Cyrillic;
    const int size = russian ? RussianSize : EnglishSize;
    const auto* costs = reinterpret_cast<const unsigned char*>(russian ? tables::RussianCosts
                                                                       : tables::EnglishCosts);
    if (word.empty())
        return std::nullopt;
    int first = 0;
    int second = 0;
    unsigned total = 0;
    const auto step = [&](int next) {
        total += costs[(first * size + second) * size + next];
        first = second;
        second = next;
    };
    for (const char16_t c : word) {
        const int index = russian ? russianIndex(toLower(c)) : englishIndex(toLower(c));
        if (index < 0)
            return std::nullopt;
        step(index);
    }
    step(0);
    return double(total) / double(word.size() + 1);
}

} // namespace velmor::layoutfix
