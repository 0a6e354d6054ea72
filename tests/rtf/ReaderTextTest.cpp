// What text the reader makes of what real writers produce.

#include "DocumentText.h"
#include "Reader.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

using test::readText;

struct TextCase
{
    const char* name;
    const char* rtf;
    std::u16string_view expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ReaderText, Text)
{
    EXPECT_EQ(readText(GetParam().rtf), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, ReaderText,
    testing::Values(
        TextCase{"AnsiCpg1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"Привет"},
        // Without \ansicpg and without a font charset: our users' Windows-1251.
        TextCase{"PlainAnsiIs1251", R"({\rtf1\ansi \'e0\'e1\'e2})", u"абв"},
        TextCase{"AnsiCpg0Is1251", R"({\rtf1\ansi\ansicpg0 \'e0})", u"а"},
        TextCase{"RawBytes", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", u"При"},
        TextCase{"Cp1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9})", u"café"},
        // The font's charset wins over the document's code page.
        TextCase{"FontCharsetWins",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Times;}{\f1\fcharset204 Arial;}})"
                 R"(\f0\'e9\f1\'e9})",
                 u"éй"},
        TextCase{"GreekCharset", R"({\rtf1{\fonttbl{\f0\fcharset161 Arial;}}\f0\'e1\'e2})", u"αβ"},
        TextCase{"ShiftJisPairs",
                 R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0\'82\'a0\'93\'fa})", u"あ日"},
        // A trail byte written raw after an escaped lead byte.
        TextCase{"ShiftJisRawTrail", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0\'83g})",
                 u"ト"},
        TextCase{"CpgInFontTable", R"({\rtf1{\fonttbl{\f0\cpg866 Terminal;}}\f0\'a0\'af})", u"ап"},
        TextCase{"Koi8", R"({\rtf1\ansi\ansicpg20866 \'c1\'c2})", u"аб"},
        TextCase{"MacRoman", R"({\rtf1\mac \'8e})", u"é"},
        TextCase{"UnknownCodePageIs1251", R"({\rtf1\ansi\ansicpg12345 \'e0})", u"а"}));

INSTANTIATE_TEST_SUITE_P(
    Unicode, ReaderText,
    testing::Values(TextCase{"SkipsOneFallback", R"({\rtf1\u1055?\u1088?})", u"Пр"},
                    TextCase{"FallbackIsHexByte", R"({\rtf1\u1055\'cf\u1088\'f0 x})", u"Пр x"},
                    TextCase{"Uc0", R"({\rtf1\uc0\u1055 x})", u"Пx"},
                    TextCase{"Uc2", R"({\rtf1\uc2\u12354\'82\'a0x})", u"あx"},
                    // A group ends the fallback early; the \uc of a group ends with it.
                    TextCase{"GroupEndsFallback", R"({\rtf1{\uc3\u1055}ab\u1088?c})", u"Пabрc"},
                    TextCase{"FallbackCountsControlWords", R"({\rtf1\u1055\tab x})", u"Пx"},
                    TextCase{"Negative", R"({\rtf1\u-3913?})", u"\uF0B7"},
                    TextCase{"SurrogatePair", R"({\rtf1\u-10179?\u-8704?})", u"\U0001F600"},
                    TextCase{"WholeCodePoint", R"({\rtf1\u128512?})", u"\U0001F600"},
                    TextCase{"OutOfRange", R"({\rtf1\u9999999?})", u"\uFFFD"}));

INSTANTIATE_TEST_SUITE_P(
    Structure, ReaderText,
    testing::Values(
        TextCase{"Paragraphs", R"({\rtf1 one\par two\par})", u"one\ntwo"},
        // A trailing empty paragraph is the document's last mark, not a line of its own.
        TextCase{"EmptyParagraphs", R"({\rtf1 a\par\par b\par\par})", u"a\n\nb\n"},
        TextCase{"LineTabPage", R"({\rtf1 a\line b\tab c\page d})", u"a\u2028b\tc\nd"},
        TextCase{"PageAfterParagraph", R"({\rtf1 a\par\page b\sect c})", u"a\nb\nc"},
        TextCase{"Symbols",
                 R"({\rtf1\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\~\-\_})",
                 u"—–‘’“”•\u00A0\u00AD\u2011"},
        TextCase{"Escapes", R"({\rtf1 \{a\}\\})", u"{a}\\"},
        // Control characters written as \'hh are text; raw ones are not.
        TextCase{"ControlBytes", "{\\rtf1 \\'01\\'1f\\'09\\'00x\x01\x1f\ty}",
                 u"\u0001\u001F\tx\ty"},
        TextCase{"StarDestinationSkipped", R"({\rtf1 a{\*\generator Foo;}{\*\unknown x{y}z}b})",
                 u"ab"},
        // An unknown word without \* is ignored and its group's text kept.
        TextCase{"UnknownWordKept", R"({\rtf1 a{\newthing b}c})", u"abc"},
        // \* in the middle of a group marks nothing.
        TextCase{"LooseStar", R"({\rtf1 {\b\*\cs7 text}})", u"text"},
        TextCase{"HeaderSkipped",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;})"
                 R"({\stylesheet{\s1 Normal;}}{\info{\title T}{\author A}}body})",
                 u"body"},
        TextCase{"FieldResult",
                 R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} now})",
                 u"see link now"},
        TextCase{"FieldInstructionWithoutStar", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 7}}})",
                 u"7"},
        // A picture is one character in the text; its twin for old readers is skipped.
        TextCase{"PictureIsOneCharacter",
                 R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict 00}}b})",
                 u"a\uFFFCb"},
        TextCase{"BinarySkipped", R"({\rtf1 a{\pict\bin3 }{\}b})", u"ab"},
        TextCase{"FootnoteSkipped",
                 R"({\rtf1 a{\super\chftn}{\footnote\pard{\super\chftn} note}b})", u"a1b"},
        TextCase{"HeaderFooterSkipped", R"({\rtf1{\header h}{\footerl f}body})", u"body"},
        TextCase{"ListLabelsKept", R"({\rtf1{\listtext 1.\tab}First\par})", u"1.\tFirst"},
        // Raw control bytes are no text in a label either.
        TextCase{"ListLabelControlBytesDropped", "{\\rtf1{\\listtext 1.\x01\x04\\tab}First\\par}",
                 u"1.\tFirst"},
        // An old-style numbered paragraph is a list item: the editor numbers it.
        TextCase{"OldNumberingIsAList", R"({\rtf1{\*\pn\pnlvlbody{\pntxta .}}{\pntext 1.\tab}A})",
                 u"A"},
        TextCase{"TextBoxKept",
                 R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}{\shptxt b}})"
                 R"({\shprslt c}}d})",
                 u"abd"}));

INSTANTIATE_TEST_SUITE_P(
    Tables, ReaderText,
    testing::Values(
        TextCase{"CellsAndRows",
                 R"({\rtf1\trowd\cellx1\cellx2\pard\intbl a\cell b\cell\row)"
                 R"(\trowd\pard\intbl c\cell d\cell\row\pard after\par})",
                 u"a\tb\nc\td\nafter"},
        TextCase{"EmptyCells", R"({\rtf1\trowd\pard\intbl\cell b\cell\cell d\cell\row})",
                 u"\tb\t\td"},
        TextCase{"NestedCells",
                 R"({\rtf1\trowd\pard\intbl a\cell\itap2 x\nestcell y\nestcell)"
                 R"({\*\nesttableprops\trowd\nestrow}{\nonesttables\par}\itap1 b\cell\row})",
                 u"a\tx\ty\nb"}));

} // namespace
} // namespace velmor::rtf
