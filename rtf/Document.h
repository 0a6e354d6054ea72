#pragma once
// The document as the editor holds it, independent of Qt: paragraphs of
// formatted runs. The RTF reader fills it, the RTF writer writes it, and the
// Qt bridge and the command-line tool both speak it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::rtf {

enum class Alignment {
    Left,
    Right,
    Center,
    Justify,
};

struct Color
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr int DefaultSizeHalfPoints = 24;

struct CharFormat
{
    // Empty: the editor's base font.
    std::u16string fontName;
    int sizeHalfPoints = DefaultSizeHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Empty: the default (automatic) text colour.
    std::optional<Color> color;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A soft line break inside a paragraph is U+2028 in the run text; a tab is U+0009.
struct Run
{
    std::u16string text;
    CharFormat format;

    friend bool operator==(const Run&, const Run&) = default;
};

struct Paragraph
{
    Alignment alignment = Alignment::Left;
    std::vector<Run> runs;

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Document
{
    std::vector<Paragraph> paragraphs;

    friend bool operator==(const Document&, const Document&) = default;
};

inline constexpr char16_t LineSeparator = u'\u2028';

} // namespace velmor::rtf
