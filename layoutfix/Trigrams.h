#pragma once
// How natural a word looks in a language, by its three-letter sequences.

#include "Script.h"

#include <optional>
#include <string_view>

namespace velmor::layoutfix {

// The mean cost per letter (in eighths of a bit, end of word included) of
// `word` read as a word of Russian (Cyrillic) or English (Latin); nothing when
// a character of it has no place in that language's words. Case is ignored.
std::optional<double> trigramCost(Script script, std::u16string_view word);

// False when `word` holds a letter sequence (or a character) that no word
// form of that language's dictionary holds, so that no dictionary lookup can
// find it; true says nothing. Case is ignored, ’ is the apostrophe, and a
// word with ё may be the dictionary's word with е.
bool mayBeDictionaryWord(Script script, std::u16string_view word);

} // namespace velmor::layoutfix
