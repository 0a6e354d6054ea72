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

// One for one: the results leave `source` empty.
Converted upperCase(std::u16string_view text);
Converted lowerCase(std::u16string_view text);

// The same over Windows-1251 bytes, in place.
namespace bytes {
void upperCase(std::span<char> text);
void lowerCase(std::span<char> text);
} // namespace bytes

} // namespace velmor::convert
