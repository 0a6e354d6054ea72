#pragma once
// Text typed in the wrong keyboard layout: ЙЦУКЕН keys read as QWERTY keys and back.

#include "Converted.h"

namespace velmor::convert {

// The 64 keys, capitals/shifted first, then small/unshifted, row by row.
inline constexpr std::u16string_view KeyboardRu =
    u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮйцукенгшщзхъфывапролджэячсмитьбю";
inline constexpr std::u16string_view KeyboardEn =
    u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>qwertyuiop[]asdfghjkl;'zxcvbnm,.";

Converted rusToEng(std::u16string_view text);
Converted engToRus(std::u16string_view text);
Converted layoutReverse(std::u16string_view text); // both directions in one pass

} // namespace velmor::convert
