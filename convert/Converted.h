#pragma once
// What a selection conversion returns: the new text, and for every character
// of it the input character whose format it takes over, so that the editor can
// write the result back run by run and keep each character's own formatting.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::convert {

struct Converted
{
    std::u16string text;
    // source[i] is the index in the input of the character that output
    // character i came from. Empty means "position for position": the text
    // has the input's length and character i came from input character i.
    std::vector<std::uint32_t> source;
};

// A selection conversion sees the selected text alone, line breaks as CR LF.
using SelectionConversion = Converted (*)(std::u16string_view);

} // namespace velmor::convert
