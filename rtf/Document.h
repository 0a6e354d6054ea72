#pragma once
// The document as the editor holds it, independent of Qt: paragraphs of
// formatted runs. The RTF reader fills it, the RTF writer writes it, and the
// Qt bridge and the command-line tool both speak it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmor::rtf {

// Members that are classes carry `{}` so that aggregate initialisations may
// leave them out, as tests and the reader do, without a warning.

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

enum class VerticalPosition : std::uint8_t {
    Normal,
    Superscript,
    Subscript,
};

// The underlines the editor can draw; RTF's others are shown as the nearest.
enum class UnderlineStyle : std::uint8_t {
    Single,
    Dotted,
    Dash,
    DashDot,
    DashDotDot,
    Wave,
};

struct CharFormat
{
    // Empty: the editor's base font.
    std::u16string fontName{};
    int sizeHalfPoints = DefaultSizeHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Empty: the default (automatic) text colour.
    std::optional<Color> color{};
    // How an underline is drawn; only matters while `underline` is on.
    UnderlineStyle underlineStyle = UnderlineStyle::Single;
    VerticalPosition position = VerticalPosition::Normal;
    bool allCaps = false;
    bool smallCaps = false;
    bool hidden = false;
    // Highlight or character shading; empty: none.
    std::optional<Color> background{};
    // The target of the hyperlink this text is; empty: no link.
    std::u16string link{};
    // 1 + index into Document::pictures: the run is one U+FFFC that shows it.
    int picture = 0;

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A soft line break inside a paragraph is U+2028 in the run text; a tab is U+0009.
struct Run
{
    std::u16string text{};
    CharFormat format;

    friend bool operator==(const Run&, const Run&) = default;
};

enum class TabKind : std::uint8_t {
    Left,
    Right,
    Center,
    Decimal,
};

struct TabStop
{
    // Twips from the left margin.
    int position = 0;
    TabKind kind = TabKind::Left;

    friend bool operator==(const TabStop&, const TabStop&) = default;
};

enum class ListNumbering : std::uint8_t {
    Bullet,
    Decimal,
    LowerLetter,
    UpperLetter,
    LowerRoman,
    UpperRoman,
};

// One level of a list: how its items are labelled.
struct ListLevel
{
    ListNumbering numbering = ListNumbering::Bullet;
    int start = 1;
    // Around the number ("(", ")"); a bullet's character is its prefix.
    std::u16string prefix{};
    std::u16string suffix{};

    friend bool operator==(const ListLevel&, const ListLevel&) = default;
};

// One numbered or bulleted list: its items count on across the document.
struct List
{
    std::vector<ListLevel> levels{};

    friend bool operator==(const List&, const List&) = default;
};

inline constexpr int MaxListLevels = 9;

// Lengths in twips (1/20 point), as RTF states them.
struct ParagraphFormat
{
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    // Of the first line against the left indent; negative: a hanging indent.
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    // RTF's \sl: 0 single; with `lineSpacingMultiple` 240ths of a line, else
    // at least this much, or exactly -lineSpacing when negative.
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    bool pageBreakBefore = false;
    std::vector<TabStop> tabs{};
    // 1 + index into Document::lists; 0: not a list item.
    int list = 0;
    int listLevel = 0;
    // 1 + index into Document::tableRows; 0: not in a table. Neighbouring
    // rows make one table, as in RTF.
    int tableRow = 0;
    // Which cell of that row the paragraph is in, from 0.
    int tableCell = 0;

    friend bool operator==(const ParagraphFormat&, const ParagraphFormat&) = default;
};

struct Paragraph : ParagraphFormat
{
    std::vector<Run> runs{};

    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

enum class PictureFormat : std::uint8_t {
    Png,
    Jpeg,
};

struct Picture
{
    PictureFormat format = PictureFormat::Png;
    // The file's bytes, as the PNG or JPEG file they are.
    std::string bytes{};
    // The size it is shown at.
    int widthTwips = 0;
    int heightTwips = 0;

    friend bool operator==(const Picture&, const Picture&) = default;
};

inline constexpr char16_t PictureCharacter = u'\uFFFC';

enum class BorderStyle : std::uint8_t {
    Single,
    Double,
    Dotted,
    Dashed,
};

// One side of a table cell's frame. RTF's other line styles (thick, shadowed,
// triple, wavy) are shown as a single line.
struct CellBorder
{
    // Twips (of each line of a double one); 0: no line.
    int width = 0;
    BorderStyle style = BorderStyle::Single;
    // Empty: the default (automatic) colour.
    std::optional<Color> color{};

    friend bool operator==(const CellBorder&, const CellBorder&) = default;
};

enum class CellMerge : std::uint8_t {
    None,
    // The first cell of merged ones: it shows their content.
    First,
    // Covered by the first cell before it (to the left, or above).
    Continue,
};

enum class CellAlignment : std::uint8_t {
    Top,
    Center,
    Bottom,
};

struct TableCell
{
    // Its right edge, in twips from the left margin.
    int rightEdge = 0;
    // Where the text stands in a cell taller than it.
    CellAlignment alignment = CellAlignment::Top;
    CellMerge horizontalMerge = CellMerge::None;
    CellMerge verticalMerge = CellMerge::None;
    CellBorder top{};
    CellBorder left{};
    CellBorder bottom{};
    CellBorder right{};
    // Empty: none.
    std::optional<Color> background{};

    friend bool operator==(const TableCell&, const TableCell&) = default;
};

// A row's cells, left to right, and where the row stands.
struct TableRow
{
    // Twips from the left margin to the left edge of the first cell.
    int leftEdge = 0;
    // Half the space between the text of two neighbouring cells, in twips.
    int cellGap = 0;
    // Of the row between the margins (\\trql, \\trqc, \\trqr); never Justify.
    Alignment alignment = Alignment::Left;
    std::vector<TableCell> cells{};

    friend bool operator==(const TableRow&, const TableRow&) = default;
};

// Cells a row holds at most (Word's own limit); the text of any past it goes
// into the last one.
inline constexpr int MaxTableCells = 63;

struct Document
{
    std::vector<Paragraph> paragraphs{};
    std::vector<List> lists{};
    std::vector<Picture> pictures{};
    std::vector<TableRow> tableRows{};

    friend bool operator==(const Document&, const Document&) = default;
};

inline constexpr char16_t LineSeparator = u'\u2028';

// In plain text a table row is one line, its cells separated by tabs: what
// goes between two paragraphs.
inline char16_t plainTextSeparator(const ParagraphFormat& before, const ParagraphFormat& after)
{
    return before.tableRow != 0 && before.tableRow == after.tableRow &&
                   before.tableCell != after.tableCell
               ? u'\t'
               : u'\n';
}

} // namespace velmor::rtf
