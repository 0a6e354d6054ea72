#pragma once
// What an RTF group carries: copied whole on `{`, dropped on `}`. Tables that
// belong to the whole document (fonts, colours) stay outside, in the reader.

#include "Document.h"

#include <cstdint>

namespace velmor::rtf {

enum class Destination : std::uint8_t {
    Body,
    FontTable,
    ColorTable,
    // Everything up to the group's end is ignored, nested groups included.
    Skip,
};

// Character properties as the file states them, by table index; turned into a
// CharFormat with names and colours only when text is delivered.
struct CharProps
{
    int font = 0;
    int sizeHalfPoints = DefaultSizeHalfPoints;
    // Index into the colour table; 0 and unknown indexes mean the default colour.
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    UnderlineStyle underlineStyle = UnderlineStyle::Single;
    VerticalPosition position = VerticalPosition::Normal;
    bool allCaps = false;
    bool smallCaps = false;
    bool hidden = false;
    // Colour table indexes; 0: none.
    int highlight = 0;
    int shading = 0;

    friend bool operator==(const CharProps&, const CharProps&) = default;
};

struct GroupState
{
    CharProps chars;
    ParagraphFormat paragraph;
    // The kind the next \tx gives its tab stop (\tqr, \tqc, \tqdec before it).
    TabKind nextTab = TabKind::Left;
    Destination destination = Destination::Body;
    // \ucN: how many fallback characters follow each \uN.
    int unicodeSkip = 1;
};

} // namespace velmor::rtf
