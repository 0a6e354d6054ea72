#pragma once
// Transliteration between the Russian alphabet and a Latin scheme that writes
// every letter as exactly one ASCII character ("Вася" is "Vas^").

#include "Converted.h"

#include <span>

namespace velmor::convert {

// Small letters, then capitals in the same order; ь, ы, ъ stand in reverse order.
inline constexpr std::u16string_view TranslitCyr =
    u"абвгдеёжзийклмнопрстуфхцчшщьыъэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ";
// What Cyrillic to Latin writes, position for position.
inline constexpr std::u16string_view TranslitLatOut =
    u"abvgdee$zijklmnoprstufh@cqy\"[]x>^ABVGDEE#ZIJKLMNOPRSTUFH@CQY\"[]X<~";
// What Latin to Cyrillic reads: as above, but ц and Ц are read from c and C.
// A character listed twice is read as the letter at its lower position.
inline constexpr std::u16string_view TranslitLatIn =
    u"abvgdee$zijklmnoprstufhccqy\"[]x>^ABVGDEE#ZIJKLMNOPRSTUFHCCQY\"[]X<~";

// One for one: the results leave `spans` empty.
Converted toLatin(std::u16string_view text);
Converted fromLatin(std::u16string_view text);

// The same in place, over Windows-1251 bytes or over UTF-16.
namespace inplace {
void toLatin(std::span<char> text);
void fromLatin(std::span<char> text);
void toLatin(std::span<char16_t> text);
void fromLatin(std::span<char16_t> text);
} // namespace inplace

} // namespace velmor::convert
