#pragma once
// Upper and lower case over the case pairs of Windows-1251.

#include "Converted.h"

#include <span>

namespace velmor::convert {

// The 73 case pairs of Windows-1251 under the Unicode case mapping, position
// for position. The micro sign has no capital in the code page and is absent.
inline constexpr std::u16string_view SmallLetters =
    u"abcdefghijklmnopqrstuvwxyzабвгдежзийклмнопрстуфхцчшщъыьэюяёђѓљњќћџўіґєјѕї";
inline constexpr std::u16string_view CapitalLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЂЃЉЊЌЋЏЎІҐЄЈЅЇ";

// One for one: the results leave `spans` empty.
Converted upperCase(std::u16string_view text);
Converted lowerCase(std::u16string_view text);

// The same in place, over Windows-1251 bytes or over UTF-16.
namespace inplace {
void upperCase(std::span<char> text);
void lowerCase(std::span<char> text);
void upperCase(std::span<char16_t> text);
void lowerCase(std::span<char16_t> text);
} // namespace inplace

} // namespace velmor::convert
