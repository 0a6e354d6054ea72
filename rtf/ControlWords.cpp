/*
 * Maps the name of an RTF control word to what the reader needs to know about it: its kind, its
 * identity, what is lost when it cannot be kept, and for some a character or a number. The small
 * builders below fill in these fields so that each table row states only what is particular to it.
 * The table is built and its order checked at compile time, and findControlWord() searches it by
 * halves. Several names may share one identity, so a synonym needs a row but no new WordId.
 */
#include "ControlWords.h"

#include "Losses.h"

#include <algorithm>
#include <array>

namespace velmor::rtf {

namespace {

using K = WordKind;
using W = WordId;

// Builds the entry for a word whose presence says everything, such as \par or \qc. The loss is
// None unless a row gives one: \row is acted on as W::Row and also carries Loss::Tables, so a word
// can be handled and still be a loss.
constexpr ControlWord flag(std::string_view name, WordId id, Loss loss = Loss::None)
{
    return {name, K::Flag, id, loss};
}
constexpr ControlWord toggle(std::string_view name, WordId id, Loss loss = Loss::None)
{
    return {name, K::Toggle, id, loss};
}
// Builds the entry for a word whose number matters, as in \fs24, where the name is fs and the
// number 24. It takes no loss, so a numbered word that does lose something goes through unkept().
// Two spellings may lead to one identity: \li and \lin are both W::LeftIndent.
constexpr ControlWord value(std::string_view name, WordId id)
{
    return {name, K::Value, id};
}
// Builds the entry for a word that stands for one character. All of them share W::Character, and
// the character itself travels in the entry: \emdash carries U+2014 and \line U+2028. A new symbol
// therefore needs just a row here, not an identity of its own.
constexpr ControlWord symbol(std::string_view name, char16_t character)
{
    return {name, K::Symbol, W::Character, Loss::None, character};
}
// Builds the entry for formatting that is recognised but has no identity of its own: all these
// words share W::Unkept and differ in their loss. `neutral` is stored beside it and is 0 unless a
// row says otherwise. \charscalex has 100 and \cols has 1, which in RTF mean unscaled characters
// and a single column, the ordinary state of a document. The 0 before it fills the character
// field, since the fields are given by position.
constexpr ControlWord unkept(std::string_view name, Loss loss, std::int32_t neutral = 0)
{
    return {name, K::Value, W::Unkept, loss, 0, neutral};
}
// Builds the entry for a word that opens a group with a meaning of its own. Different groups can
// share an identity: \fldrslt, \shptxt and \result are all W::BodyText, and \listtext and \pntext
// are both W::ListLabel. A loss can go with a group whose text is kept, as \object does with
// Loss::Objects.
constexpr ControlWord destination(std::string_view name, WordId id, Loss loss = Loss::None)
{
    return {name, K::Destination, id, loss};
}
// Builds the entry for a group that is left out and whose absence is a loss, such as \header or
// \footnote. It is a destination with the identity W::Skip, so the loss is what tells these rows
// apart.
constexpr ControlWord skip(std::string_view name, Loss loss)
{
    return destination(name, W::Skip, loss);
}
// The same for a group left out without a loss, such as \generator or \themedata. For paired words
// the loss sits on one of the two: \bkmkstart carries Loss::Bookmarks and \bkmkend none.
constexpr ControlWord skip(std::string_view name)
{
    return destination(name, W::Skip);
}

// Short names for losses that keep the rows on one line. Among the table words \row and \nestrow
// carry `tables`, while \cell, \intbl and \trowd have no loss, so the loss is tied to the end of a
// row.
constexpr Loss tables = Loss::Tables;
constexpr Loss page = Loss::PageSetup;
constexpr Loss borders = Loss::BordersAndShading;

// Sorted by name (byte order); checked at compile time below.
constexpr auto words = std::to_array<ControlWord>({
    skip("aftncn"),
    skip("aftnsep"),
    skip("aftnsepc"),
    skip("annotation", Loss::Comments),
    flag("ansi", W::Ansi),
    value("ansicpg", W::AnsiCodePage),
    skip("atnauthor"),
    skip("atndate"),
    skip("atnicn"),
    skip("atnid"),
    skip("atnparent"),
    skip("atnref"),
    skip("atntime"),
    skip("atrfend"),
    skip("atrfstart"),
    skip("author"),
    toggle("b", W::Bold),
    skip("bkmkend"),
    skip("bkmkstart", Loss::Bookmarks),
    value("blue", W::Blue),
    unkept("box", borders),
    unkept("brdrb", borders),
    unkept("brdrbtw", borders),
    unkept("brdrl", borders),
    unkept("brdrr", borders),
    unkept("brdrt", borders),
    symbol("bullet", u'\u2022'),
    skip("buptim"),
    toggle("caps", W::AllCaps),
    skip("category"),
    unkept("cbpat", borders),
    flag("cell", W::Cell),
    value("cf", W::ForeColor),
    unkept("charscalex", Loss::CharacterSpacing, 100),
    unkept("chbrdr", borders),
    value("chcbpat", W::CharShading),
    flag("chftn", W::FootnoteNumber),
    destination("colortbl", W::ColorTable),
    unkept("cols", page, 1),
    skip("comment"),
    skip("company"),
    value("cpg", W::FontCodePage),
    skip("creatim"),
    value("cs", W::CharacterStyle),
    skip("datastore"),
    value("deff", W::DefaultFont),
    value("dn", W::Lower),
    skip("do", Loss::Shapes),
    skip("doccomm"),
    skip("docvar"),
    unkept("embo", Loss::TextEffects),
    symbol("emdash", u'\u2014'),
    symbol("emspace", u'\u2003'),
    symbol("endash", u'\u2013'),
    symbol("enspace", u'\u2002'),
    unkept("expnd", Loss::CharacterSpacing),
    unkept("expndtw", Loss::CharacterSpacing),
    value("f", W::Font),
    skip("falt"),
    value("fcharset", W::FontCharset),
    value("fi", W::FirstLineIndent),
    destination("field", W::Field),
    skip("filetbl"),
    destination("fldinst", W::FieldInstruction),
    destination("fldrslt", W::BodyText),
    skip("fname"),
    destination("fonttbl", W::FontTable),
    skip("footer", Loss::HeadersFooters),
    skip("footerf", Loss::HeadersFooters),
    skip("footerl", Loss::HeadersFooters),
    skip("footerr", Loss::HeadersFooters),
    skip("footnote", Loss::Footnotes),
    value("fs", W::FontSize),
    skip("ftncn"),
    skip("ftnsep"),
    skip("ftnsepc"),
    skip("generator"),
    value("green", W::Green),
    skip("header", Loss::HeadersFooters),
    skip("headerf", Loss::HeadersFooters),
    skip("headerl", Loss::HeadersFooters),
    skip("headerr", Loss::HeadersFooters),
    value("highlight", W::Highlight),
    skip("hlinkbase"),
    toggle("i", W::Italic),
    value("ilvl", W::ListLevelIndex),
    unkept("impr", Loss::TextEffects),
    skip("info"),
    flag("intbl", W::TableMarker),
    flag("jpegblip", W::JpegPicture),
    skip("keywords"),
    unkept("landscape", page),
    skip("latentstyles"),
    symbol("ldblquote", u'\u201C'),
    value("levelnfc", W::LevelFormat),
    value("levelnfcn", W::LevelFormat),
    skip("levelnumbers"),
    value("levelstartat", W::LevelStart),
    destination("leveltext", W::LevelText),
    value("li", W::LeftIndent),
    value("lin", W::LeftIndent),
    symbol("line", u'\u2028'),
    destination("list", W::ListDefinition),
    value("listid", W::ListId),
    destination("listlevel", W::ListLevelDefinition),
    skip("listname"),
    destination("listoverride", W::ListOverride),
    destination("listoverridetable", W::ListOverrideTable),
    skip("listpicture"),
    destination("listtable", W::ListTable),
    destination("listtext", W::ListLabel),
    unkept("lndscpsxn", page),
    symbol("lquote", u'\u2018'),
    value("ls", W::ListOverrideIndex),
    symbol("ltrmark", u'\u200E'),
    flag("mac", W::Mac),
    skip("manager"),
    unkept("margb", page),
    unkept("margbsxn", page),
    unkept("margl", page),
    unkept("marglsxn", page),
    unkept("margr", page),
    unkept("margrsxn", page),
    unkept("margt", page),
    unkept("margtsxn", page),
    flag("nestcell", W::Cell),
    flag("nestrow", W::NestRow, tables),
    // Word keeps only row properties here, but some writers put the nested
    // cells' text inside too.
    destination("nesttableprops", W::BodyText),
    skip("nonesttables"),
    destination("nonshppict", W::NonShapePicture),
    flag("nosupersub", W::NoSuperSub),
    skip("objalias"),
    skip("objclass"),
    skip("objdata"),
    destination("object", W::BodyText, (Loss::Objects)),
    skip("objname"),
    skip("objsect"),
    skip("objtime"),
    skip("operator"),
    unkept("outl", Loss::TextEffects),
    flag("page", W::Page),
    flag("pagebb", W::PageBreakBefore),
    unkept("paperh", page),
    unkept("paperw", page),
    flag("par", W::Par),
    flag("pard", W::Pard),
    flag("pc", W::Pc),
    flag("pca", W::Pca),
    skip("pgdsctbl"),
    unkept("pghsxn", page),
    unkept("pgwsxn", page),
    value("pichgoal", W::PictureHeightGoal),
    value("picscalex", W::PictureScaleX),
    value("picscaley", W::PictureScaleY),
    destination("pict", W::Picture),
    value("picwgoal", W::PictureWidthGoal),
    flag("plain", W::Plain),
    destination("pn", W::PnDefinition),
    flag("pndec", W::PnDecimal),
    flag("pngblip", W::PngPicture),
    flag("pnlcltr", W::PnLowerLetter),
    flag("pnlcrm", W::PnLowerRoman),
    value("pnlvl", W::PnLevel),
    flag("pnlvlblt", W::PnLevelBullet),
    flag("pnlvlbody", W::PnLevelBody),
    flag("pnlvlcont", W::PnLevelContinue),
    skip("pnseclvl"),
    value("pnstart", W::PnStart),
    destination("pntext", W::ListLabel),
    destination("pntxta", W::PnTextAfter),
    destination("pntxtb", W::PnTextBefore),
    flag("pnucltr", W::PnUpperLetter),
    flag("pnucrm", W::PnUpperRoman),
    skip("printim"),
    skip("private"),
    skip("protusertbl"),
    flag("qc", W::AlignCenter),
    flag("qd", W::AlignJustify),
    flag("qj", W::AlignJustify),
    flag("ql", W::AlignLeft),
    symbol("qmspace", u'\u2005'),
    flag("qr", W::AlignRight),
    symbol("rdblquote", u'\u201D'),
    value("red", W::Red),
    destination("result", W::BodyText),
    skip("revtbl"),
    skip("revtim"),
    value("ri", W::RightIndent),
    value("rin", W::RightIndent),
    flag("row", W::Row, tables),
    symbol("rquote", u'\u2019'),
    skip("rsidtbl"),
    symbol("rtlmark", u'\u200F'),
    skip("rxe"),
    value("s", W::ParagraphStyle),
    value("sa", W::SpaceAfter),
    value("sb", W::SpaceBefore),
    value("sbasedon", W::StyleBasedOn),
    toggle("scaps", W::SmallCaps),
    flag("sect", W::Sect),
    unkept("shad", Loss::TextEffects),
    unkept("shading", borders),
    // A shape is dropped, but the text of a text box is kept.
    destination("shp", W::BodyText, (Loss::Shapes)),
    destination("shpgrp", W::BodyText, (Loss::Shapes)),
    destination("shpinst", W::BodyText),
    destination("shppict", W::ShapePicture),
    skip("shprslt"),
    destination("shptxt", W::BodyText),
    value("sl", W::LineSpacing),
    value("slmult", W::LineSpacingMultiple),
    skip("sp"),
    toggle("strike", W::Strike),
    toggle("striked", W::Strike),
    destination("stylesheet", W::StyleSheet),
    toggle("sub", W::Subscript),
    skip("subject"),
    toggle("super", W::Superscript),
    symbol("tab", u'\t'),
    skip("tc"),
    skip("tcn"),
    skip("template"),
    skip("themedata"),
    skip("title"),
    unkept("tldot", Loss::TabLeaders),
    unkept("tleq", Loss::TabLeaders),
    unkept("tlhyph", Loss::TabLeaders),
    unkept("tlmdot", Loss::TabLeaders),
    unkept("tlth", Loss::TabLeaders),
    unkept("tlul", Loss::TabLeaders),
    flag("tqc", W::TabCenter),
    flag("tqdec", W::TabDecimal),
    flag("tqr", W::TabRight),
    flag("trowd", W::TableMarker),
    value("tx", W::TabPosition),
    skip("txe"),
    value("u", W::UnicodeChar),
    value("uc", W::UnicodeSkip),
    destination("ud", W::UnicodeAlternative),
    toggle("ul", W::Underline),
    toggle("uld", W::Underline),
    toggle("uldash", W::Underline),
    toggle("uldashd", W::Underline),
    toggle("uldashdd", W::Underline),
    toggle("uldb", W::Underline, Loss::UnderlineStyles),
    toggle("ulhwave", W::Underline, Loss::UnderlineStyles),
    toggle("ulldash", W::Underline, Loss::UnderlineStyles),
    flag("ulnone", W::UnderlineNone),
    toggle("ulth", W::Underline, Loss::UnderlineStyles),
    toggle("ulthd", W::Underline, Loss::UnderlineStyles),
    toggle("ulthdash", W::Underline, Loss::UnderlineStyles),
    toggle("ulthdashd", W::Underline, Loss::UnderlineStyles),
    toggle("ulthdashdd", W::Underline, Loss::UnderlineStyles),
    toggle("ulthldash", W::Underline, Loss::UnderlineStyles),
    toggle("ululdbwave", W::Underline, Loss::UnderlineStyles),
    toggle("ulw", W::Underline, Loss::UnderlineStyles),
    toggle("ulwave", W::Underline),
    value("up", W::Raise),
    destination("upr", W::AnsiAlternative),
    skip("userprops"),
    toggle("v", W::Hidden),
    skip("xe"),
    skip("xmlnstbl"),
    symbol("zwj", u'\u200D'),
    symbol("zwnj", u'\u200C'),
});

// A row in the wrong place stops the build, where otherwise the binary search would miss words
// without a sign. A shorter name comes before the longer ones it begins: ul, uld, uldash. Equal
// neighbours count as sorted, so this does not catch a name entered twice; the search would then
// find the first of them.
static_assert(std::is_sorted(words.begin(), words.end(),
                             [](const ControlWord& a, const ControlWord& b) {
                                 return a.name < b.name;
                             }),
              "the control word table must stay sorted");

} // namespace

// Expects the bare name, without the backslash or the number: fs for \fs24. The comparison is
// exact, including upper and lower case. The pointer leads into the constant table, so it stays
// valid for the life of the program and must not be freed; an unknown word gives null.
const ControlWord* findControlWord(std::string_view name)
{
    // Finds the first entry not below `name`, which need not be equal to it: parx stops at pc. The
    // end is tested before the entry is read, because a name after zwnj leaves nothing to point
    // at.
    const auto it = std::lower_bound(
        words.begin(), words.end(), name,
        [](const ControlWord& word, std::string_view key) { return word.name < key; });
    return it != words.end() && it->name == name ? &*it : nullptr;
}

} // namespace velmor::rtf
