#pragma once
// The one table of the control words the reader acts on, sorted by name.
// A word not in it is ignored; a destination not in it is skipped when it is
// marked `\*`, and otherwise its text is read as if the word were not there.

#include "Losses.h"

#include <cstdint>
#include <string_view>

namespace velmor::rtf {

enum class WordKind : std::uint8_t {
    // Acts, ignoring any parameter: \par, \pard, \plain, \qc.
    Flag,
    // On without a parameter or with a non-zero one, off with 0: \b, \b0.
    Toggle,
    // Takes its parameter: \fs24, \cf2, \u1078.
    Value,
    // Stands for one character: \emdash, \tab.
    Symbol,
    // Opens a destination: \fonttbl, \pict, \fldrslt.
    Destination,
};

enum class WordId : std::uint8_t {
    // Flags
    Par,
    Page,
    Sect,
    Cell,
    Row,
    NestRow,
    Pard,
    Plain,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    UnderlineNone,
    FootnoteNumber,
    Ansi,
    Mac,
    Pc,
    Pca,
    RowDefaults,
    InTable,
    NestCell,
    CellMergeFirst,
    CellMergeContinue,
    CellVerticalMergeFirst,
    CellVerticalMergeContinue,
    CellBorderTop,
    CellBorderLeft,
    CellBorderBottom,
    CellBorderRight,
    BorderLine,
    BorderNone,
    CellAlignTop,
    CellAlignCenter,
    CellAlignBottom,
    RowAlignLeft,
    RowAlignCenter,
    RowAlignRight,
    NoSuperSub,
    PageBreakBefore,
    TabRight,
    TabCenter,
    TabDecimal,
    PnLevelBody,
    PnLevelBullet,
    // A paragraph inside a \pn list that carries no number of its own.
    PnLevelContinue,
    PnDecimal,
    PnUpperLetter,
    PnLowerLetter,
    PnUpperRoman,
    PnLowerRoman,
    PngPicture,
    JpegPicture,
    // Toggles
    Bold,
    Italic,
    Underline,
    Strike,
    Superscript,
    Subscript,
    AllCaps,
    SmallCaps,
    Hidden,
    // Values
    Font,
    FontSize,
    ForeColor,
    UnicodeSkip,
    UnicodeChar,
    AnsiCodePage,
    DefaultFont,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Raise,
    Lower,
    Highlight,
    CharShading,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    TabPosition,
    LevelFormat,
    LevelStart,
    ListId,
    ListOverrideIndex,
    ListLevelIndex,
    PnLevel,
    PnStart,
    PictureWidthGoal,
    PictureHeightGoal,
    PictureScaleX,
    PictureScaleY,
    // \s and \cs: the paragraph or character style in force; \sbasedon: the
    // style a style definition adds to.
    ParagraphStyle,
    CharacterStyle,
    StyleBasedOn,
    CellRightEdge,
    CellBackground,
    CellPattern,
    CellShading,
    BorderWidth,
    BorderColor,
    RowLeftEdge,
    RowCellGap,
    TableNesting,
    // Formatting the editor does not keep: reported when it is on (a parameter
    // other than the word's `neutral` value).
    Unkept,
    // Symbols
    Character,
    // Destinations
    FontTable,
    ColorTable,
    // Text that belongs to the body: field results, list labels, object results.
    BodyText,
    Field,
    FieldInstruction,
    UnicodeAlternative,
    AnsiAlternative,
    ListTable,
    ListDefinition,
    ListLevelDefinition,
    LevelText,
    ListOverrideTable,
    ListOverride,
    // \listtext, \pntext: the label a list item had when it was written.
    ListLabel,
    PnDefinition,
    PnTextBefore,
    PnTextAfter,
    Picture,
    // \shppict: the picture for readers that know shapes; \nonshppict: the
    // same picture for those that do not.
    ShapePicture,
    NonShapePicture,
    StyleSheet,
    NestedRowProperties,
    Skip,
};

struct ControlWord
{
    std::string_view name;
    WordKind kind;
    WordId id;
    // What meeting this word in the body means the editor's copy will lack.
    Loss loss = Loss::None;
    // The character of a Symbol.
    char16_t character = 0;
    // The parameter of an Unkept word that asks for nothing (\charscalex100).
    std::int32_t neutral = 0;
};

// The entry for `name`, or nullptr.
const ControlWord* findControlWord(std::string_view name);

} // namespace velmor::rtf
