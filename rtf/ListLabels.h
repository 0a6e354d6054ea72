#pragma once
// The labels of list items ("1.", "b)", "iv.", "•"), counted as a word
// processor counts them: on through a list, restarting a level below an item
// of a higher one.

#include "Document.h"

#include <string>
#include <vector>

namespace velmor::rtf {

// `number` written as `numbering` asks (1 -> "1", "a", "A", "i", "I").
std::u16string formatNumber(ListNumbering numbering, int number);

// One label per paragraph of `document`, empty for paragraphs outside lists.
std::vector<std::u16string> listLabels(const Document& document);

} // namespace velmor::rtf
