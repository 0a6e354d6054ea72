#pragma once
// What the reader makes of a field's instruction.

#include <optional>
#include <string>
#include <string_view>

namespace velmor::rtf {

// The target of a HYPERLINK instruction: its address, with `#place` for a
// `\l "place"` switch (alone for a link inside the document). Nothing for
// any other field.
std::optional<std::u16string> hyperlinkTarget(std::u16string_view instruction);

// The instruction our writer gives a link to `target`, as plain text.
std::u16string hyperlinkInstruction(std::u16string_view target);

} // namespace velmor::rtf
