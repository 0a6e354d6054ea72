#pragma once
// RTF and plain text, both ways, as the editor opens and saves them.

#include "Encoding.h"
#include "Io.h"

#include <optional>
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
// byte-order mark when a character is outside Windows-1251. A named `output`
// encoding is written instead, without a byte-order mark; a character it
// lacks is a ToolError. Input that is not RTF is a ToolError.
TextOfRtf rtfToText(std::string_view rtf, std::optional<Encoding> output = std::nullopt);

// The same from `in` to `out` in bounded memory; returns whether the RTF ended
// inside an open group.
bool runRtfToText(ByteSource& in, ByteSink& out, std::optional<Encoding> output = std::nullopt);

// The RTF the editor saves for a plain-text file it opened: one paragraph per
// line. The line break that ends the last line ends it and starts no empty
// paragraph, so that text -> RTF -> text gives the text back. A named `input`
// encoding is read instead of judging the bytes.
std::string textToRtf(std::string_view text, std::optional<Encoding> input = std::nullopt);

} // namespace velmor::text
