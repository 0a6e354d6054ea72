#pragma once
// The characters of a text in reverse order.

#include "Converted.h"

#include <span>

namespace velmor::convert {

// A surrogate pair is one character and stays a pair. A CR LF line break
// comes out as LF CR, which the editor takes as one line break. `spans`
// name each output character's input character, so formats travel along: one
// reversed span, broken only around each pair, which keeps its own order.
Converted mirror(std::u16string_view text);

// Windows-1251 bytes, reversed in place.
namespace inplace {
void mirror(std::span<char> text);
} // namespace inplace

} // namespace velmor::convert
