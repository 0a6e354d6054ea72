#pragma once
// Text typed in the wrong keyboard layout: ЙЦУКЕН keys read as QWERTY keys and back.

#include "Converted.h"

#include <span>

namespace velmor::convert {

// The 64 keys, capitals/shifted first, then small/unshifted, row by row.
inline constexpr std::u16string_view KeyboardRu =
    u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮйцукенгшщзхъфывапролджэячсмитьбю";
inline constexpr std::u16string_view KeyboardEn =
    u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>qwertyuiop[]asdfghjkl;'zxcvbnm,.";

// One for one: the results leave `spans` empty.
Converted rusToEng(std::u16string_view text);
Converted engToRus(std::u16string_view text);
Converted layoutReverse(std::u16string_view text); // both directions in one pass

// The same in place, over Windows-1251 bytes or over UTF-16.
namespace inplace {
void rusToEng(std::span<char> text);
void engToRus(std::span<char> text);
void layoutReverse(std::span<char> text);
void rusToEng(std::span<char16_t> text);
void engToRus(std::span<char16_t> text);
void layoutReverse(std::span<char16_t> text);
} // namespace inplace

} // namespace velmor::convert
