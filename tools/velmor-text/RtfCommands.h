#pragma once
// RTF and plain text, both ways, as the editor opens and saves them.

#include "Io.h"

#include <string>
#include <string_view>

namespace velmor::text {

struct TextOfRtf
{
    std::string bytes;
    // The RTF ended inside an open group; what it held is in `bytes`.
    bool truncated = false;
};

// What the editor's plain-text save writes for the RTF document: paragraphs
// (and soft line breaks) ending in CR LF, Windows-1251, or UTF-8 with a
// byte-order mark when a character is outside Windows-1251. Input that is not
// RTF is a ToolError.
TextOfRtf rtfToText(std::string_view rtf);

// The RTF the editor saves for a plain-text file it opened: one paragraph per
// line. The line break that ends the last line ends it and starts no empty
// paragraph, so that text -> RTF -> text gives the text back.
std::string textToRtf(std::string_view text);

} // namespace velmor::text
