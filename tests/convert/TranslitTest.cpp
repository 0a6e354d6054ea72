/*
 * Checks the conversion between Cyrillic and Latin writing, in which one character becomes one
 * character and no spans are reported. Many examples come in pairs, one for each direction, and
 * show where the two are not inverse: some Cyrillic letters share a Latin sign, and the way back
 * can give only one of them or none.
 */
#include "Translit.h"

#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velmor::convert {
namespace {

using test::cp;

struct Example
{
    Converted (*convert)(std::u16string_view);
    std::u16string in;
    std::u16string out;
};

TEST(Translit, Examples)
{
    const std::u16string plain = cp("0123456789 \t\r\n!?-,.;:w");
    // ч is written as c, but c is read as ц, so чайЧ returns as цайЦ. ц and Ц both become @, which
    // the way back leaves alone.
    const Example examples[] = {
        {toLatin, cp("\xC2\xE0\xF1\xFF"), u"Vas^"},       // Вася
        {fromLatin, u"Vas^", cp("\xC2\xE0\xF1\xFF")},     //
        {fromLatin, u"Vas^ 2", cp("\xC2\xE0\xF1\xFF 2")}, //
        // жЖшШщЩэЭюЮяЯхй
        {toLatin, cp("\xE6\xC6\xF8\xD8\xF9\xD9\xFD\xDD\xFE\xDE\xFF\xDF\xF5\xE9"),
         u"$#qQyYxX><^~hj"},
        {fromLatin, u"$#qQyYxX><^~hj",
         cp("\xE6\xC6\xF8\xD8\xF9\xD9\xFD\xDD\xFE\xDE\xFF\xDF\xF5\xE9")},
        {fromLatin, u"$uk", cp("\xE6\xF3\xEA")},         // жук
        {fromLatin, u"~ma", cp("\xDF\xEC\xE0")},         // Яма
        {toLatin, cp("\xB8\xEB\xEA\xE0"), u"elka"},      // ёлка
        {fromLatin, u"elka", cp("\xE5\xEB\xEA\xE0")},    // елка
        {toLatin, cp("\xF6\xE8\xF0\xEA\xD6"), u"@irk@"}, // циркЦ
        {fromLatin, u"@irk", cp("@\xE8\xF0\xEA")},
        {toLatin, cp("\xF7\xE0\xE9\xD7"), u"cajC"}, // чайЧ
        {fromLatin, u"cajC", cp("\xF6\xE0\xE9\xD6")},
        {toLatin, cp("\xFC\xDC\xFB\xDB\xFA\xDA"), u"\"\"[[]]"}, // ьЬыЫъЪ
        {fromLatin, u"\"\"[[]]", cp("\xFC\xFC\xFB\xFB\xFA\xFA")},
        {fromLatin, u"What [note]", cp("W\xF5\xE0\xF2 \xFB\xED\xEE\xF2\xE5\xFA")},
        {toLatin, plain, plain},
        {fromLatin, plain, plain},
        {toLatin, cp("What \xB3\xBF\xBA\xB4\xA2"), cp("What \xB3\xBF\xBA\xB4\xA2")}, // іїєґў
        {fromLatin, cp("\xCF\xF0\xE8\xE2\xE5\xF2"), cp("\xCF\xF0\xE8\xE2\xE5\xF2")},
        {toLatin, u"", u""},
        {fromLatin, u"", u""},
        {toLatin, std::u16string(test::Foreign), std::u16string(test::Foreign)},
        {fromLatin, std::u16string(test::Foreign), std::u16string(test::Foreign)},
    };
    for (const Example& e : examples) {
        const Converted result = e.convert(e.in);
        EXPECT_EQ(result.text, e.out);
        EXPECT_TRUE(result.spans.empty());
    }
}

TEST(Translit, FromLatinNeverWritesTheLettersOfTheUnusedPositions)
{
    const std::u16string all = fromLatin(test::allCodeUnits()).text;
    // The input holds each code unit once, so a count of 1 is accounted for by the letter itself
    // staying as it is. A count of 2 would mean that another character is converted into it.
    for (const char16_t letter : cp("\xB8\xA8\xF7\xD7\xDC\xDB\xDA")) // ёЁчЧЬЫЪ
        EXPECT_EQ(std::count(all.begin(), all.end(), letter), 1) << int(letter);
}

} // namespace
} // namespace velmor::convert
