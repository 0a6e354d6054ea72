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
    // A field's instruction: collected, then read for a hyperlink.
    FieldInstruction,
    // The ANSI half of \upr: ignored, except for the \ud inside it.
    Alternative,
    // The style sheet, and one style's definition in it.
    StyleSheet,
    StyleEntry,
    // The list table and its parts.
    ListTable,
    ListDefinition,
    ListLevelDefinition,
    LevelText,
    ListOverrideTable,
    ListOverride,
    // An old-style (\pn) list definition and its text before and after the number.
    PnDefinition,
    PnTextBefore,
    PnTextAfter,
    // The label a list item had when it was written (\listtext, \pntext).
    ListLabel,
    // A picture's hexadecimal or binary data and its properties.
    Picture,
    // Everything up to the group's end is ignored, nested groups included.
    Skip,
};

// Character properties as the file states them, by table index; turned into a
// CharFormat with names and colours only when text is delivered.
struct CharProps
{
    int font = 0;
    int sizeHalfPoints = DefaultSizeHalfPoints;
    // Index into the colour table; -1 (no \cf), unknown indexes and an empty
    // entry mean the default colour. Entry 0 is that empty entry as a rule, but
    // AbiWord fills it with black, and \cf0 then means black, as LibreOffice
    // reads it too.
    int color = -1;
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
    // 1 + index into the reader's hyperlink targets; 0: no link.
    int link = 0;
    // 1 + index into the reader's pictures, for the one character that shows it.
    int picture = 0;

    friend bool operator==(const CharProps&, const CharProps&) = default;
};

struct GroupState
{
    CharProps chars{};
    // Its `list` is the file's \ls number + 1 until the paragraph is delivered.
    ParagraphFormat paragraph{};
    // The \s in force; its formatting is already in `chars` and `paragraph`.
    int paragraphStyle = 0;
    // The kind the next \tx gives its tab stop (\tqr, \tqc, \tqdec before it).
    TabKind nextTab = TabKind::Left;
    Destination destination = Destination::Body;
    // \ucN: how many fallback characters follow each \uN.
    int unicodeSkip = 1;
    // Inside \shppict.
    bool shapePicture = false;
    // The paragraph is in a table (\intbl), reset by \pard.
    bool inTable = false;
    // Inside \nesttableprops: the row defined there is a nested one, which
    // must not replace the definition of the row around it.
    bool nestedRowProperties = false;
    // Where this group's field instruction starts in the reader's buffer.
    std::uint32_t instructionStart = 0;
};

} // namespace velmor::rtf
