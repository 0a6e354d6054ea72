#pragma once
// fix-layout: the words of a text typed in the wrong keyboard layout, each
// turned into the other, the rest left as it is.

#include "Io.h"

#include <ostream>

namespace velmor::text {

// Reads the whole input (its encoding judged as the whole-text commands do)
// and writes it back in the same encoding. Without dictionaries it says so on
// `errors` and judges by letter sequences alone.
void fixLayoutCommand(ByteSource& in, ByteSink& out, std::ostream& errors);

} // namespace velmor::text
