#pragma once
// The two scripts a word can be typed in, and the key-for-key mapping between
// them: ЙЦУКЕН and QWERTY, with ё on the key left of 1.

#include "Keyboard.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmor::layoutfix {

enum class Script { Cyrillic, Latin };

constexpr Script otherScript(Script script)
{
    return script == Script::Cyrillic ? Script::Latin : Script::Cyrillic;
}

constexpr bool isCyrillicLetter(char16_t c)
{
    return (c >= u'А' && c <= u'я') || c == u'ё' || c == u'Ё';
}

constexpr bool isLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

namespace detail {
inline constexpr std::array<bool, 0x80> LetterKeyPunctuation = [] {
    std::array<bool, 0x80> marks{};
    for (const char16_t c : convert::KeyboardEn)
        if (c < 0x80)
            marks[c] = !isLatinLetter(c);
    marks[u'`'] = marks[u'~'] = true;
    return marks;
}();
} // namespace detail

namespace detail {
// By offset from А (U+0410) to я, then ё and Ё.
inline constexpr std::array<bool, 0x42> PunctuationKeyLetters = [] {
    std::array<bool, 0x42> marks{};
    for (std::size_t i = 0; i < convert::KeyboardRu.size(); ++i) {
        const char16_t latin = convert::KeyboardEn[i];
        marks[convert::KeyboardRu[i] - u'А'] = !isLatinLetter(latin) && latin != u'\'';
    }
    marks[0x40] = marks[0x41] = true; // ` and ~
    return marks;
}();
} // namespace detail

// A Cyrillic letter on a key that is punctuation on the Latin side (х ъ ж б
// ю ё and the capitals, Э): a word holding one has no Latin reading.
constexpr bool hasPunctuationKey(char16_t c)
{
    if (c == u'ё')
        return detail::PunctuationKeyLetters[0x40];
    if (c == u'Ё')
        return detail::PunctuationKeyLetters[0x41];
    return c >= u'А' && c <= u'я' && detail::PunctuationKeyLetters[c - u'А'];
}

// A character that is punctuation on the Latin side but a letter on the
// Cyrillic side of its key: , . ; ' [ ] ` and their shifted forms. Asked of
// every character of a text, so a table made when compiling answers.
constexpr bool isLetterKeyPunctuation(char16_t c)
{
    return c < 0x80 && detail::LetterKeyPunctuation[c];
}

constexpr bool isUpper(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я') || c == u'Ё';
}

constexpr char16_t toLower(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я'))
        return char16_t(c + 0x20);
    return c == u'Ё' ? u'ё' : c;
}

// The character the same key gives in the other layout; anything that is not
// on a letter key stays as it is.
char16_t keyToCyrillic(char16_t c);
char16_t keyToLatin(char16_t c);

std::u16string toScript(Script target, std::u16string_view text);

} // namespace velmor::layoutfix
