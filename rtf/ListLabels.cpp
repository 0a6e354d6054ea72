/*
 * Walks the paragraphs in document order, keeps a row of counters for each list it meets, and
 * joins prefix, number and suffix into a label. Counters are kept by list, so two interleaved
 * lists count on independently. The result has an entry for each paragraph, blank where there is
 * no valid list, so both can share an index.
 */
#include "ListLabels.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace velmor::rtf {

namespace {

std::u16string ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Greedy from the largest value down. The subtractive pairs have entries of their own, so the
// order of the table matters: 1994 gives m, cm, xc, iv. Zero or less would give empty text.
std::string roman(int number)
{
    static constexpr std::array<std::pair<int, const char*>, 13> digits = {{
        {1000, "m"},
        {900, "cm"},
        {500, "d"},
        {400, "cd"},
        {100, "c"},
        {90, "xc"},
        {50, "l"},
        {40, "xl"},
        {10, "x"},
        {9, "ix"},
        {5, "v"},
        {4, "iv"},
        {1, "i"},
    }};
    std::string text;
    for (const auto& [value, letters] : digits) {
        for (; number >= value; number -= value)
            text += letters;
    }
    return text;
}

// a .. z, then aa .. zz, as word processors letter lists.
std::string letters(int number)
{
    // 26 gives one 'z', 27 gives "aa", 28 "bb". Needs a number of at least 1; the limit of 3999 in
    // formatNumber keeps the repeat to 154 letters.
    const int repeat = (number - 1) / 26 + 1;
    return std::string(std::size_t(repeat), char('a' + (number - 1) % 26));
}

std::u16string upper(std::u16string text)
{
    for (char16_t& ch : text) {
        if (ch >= u'a' && ch <= u'z')
            ch = char16_t(ch - u'a' + u'A');
    }
    return text;
}

} // namespace

std::u16string formatNumber(ListNumbering numbering, int number)
{
    if (numbering == ListNumbering::Bullet)
        return {};
    // Letters and roman numerals start at 1, so a list that starts at 0 shows plain digits there.
    if (number <= 0 && numbering != ListNumbering::Decimal)
        return ascii(std::to_string(number));
    // Past this, roman numerals and letters stop being readable anyway.
    if (number > 3999 && numbering != ListNumbering::Decimal)
        return ascii(std::to_string(number));
    switch (numbering) {
    case ListNumbering::Bullet:
        return {};
    case ListNumbering::Decimal:
        return ascii(std::to_string(number));
    case ListNumbering::LowerLetter:
        return ascii(letters(number));
    case ListNumbering::UpperLetter:
        return upper(ascii(letters(number)));
    case ListNumbering::LowerRoman:
        return ascii(roman(number));
    case ListNumbering::UpperRoman:
        return upper(ascii(roman(number)));
    }
    return {};
}

std::vector<std::u16string> listLabels(const Document& document)
{
    std::vector<std::u16string> labels(document.paragraphs.size());
    // Per list, the last number given at each level.
    constexpr int unset = std::numeric_limits<int>::min();
    std::map<int, std::array<int, MaxListLevels>> counters;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        const Paragraph& paragraph = document.paragraphs[i];
        if (paragraph.list <= 0 || std::size_t(paragraph.list) > document.lists.size())
            continue;
        const List& list = document.lists[std::size_t(paragraph.list - 1)];
        if (list.levels.empty())
            continue;
        // A level deeper than the list defines takes the format and the counter of its deepest
        // one.
        const int level = std::clamp(paragraph.listLevel, 0, int(list.levels.size()) - 1);
        const ListLevel& format = list.levels[std::size_t(level)];
        auto [it, added] = counters.try_emplace(paragraph.list);
        auto& counter = it->second;
        if (added)
            counter.fill(unset);
        // The marker for "unset" is the smallest int, so a start of 0 is still a real number. With
        // a start of 3 the items get 3, 4, 5.
        counter[std::size_t(level)] =
            counter[std::size_t(level)] == unset ? format.start : counter[std::size_t(level)] + 1;
        // After 1, a, b, 2 the next lettered item is a again.
        for (std::size_t deeper = std::size_t(level) + 1; deeper < counter.size(); ++deeper)
            counter[deeper] = unset;
        labels[i] = format.prefix + formatNumber(format.numbering, counter[std::size_t(level)]) +
                    format.suffix;
    }
    return labels;
}

} // namespace velmor::rtf
