/*
 * Tests how bytes become text and text becomes bytes, and how a loaded file becomes a document.
 * decodePlainText guesses the encoding, turns line breaks into CR LF and remembers the byte-order
 * mark and original line ends, which encodePlainText needs to restore the same bytes. loadDocument
 * sits above this: it tells RTF from plain text and makes paragraphs of the lines. The tables pair
 * exact bytes with exact text, so they also fix which encoding wins when several would fit.
 */
#include "PlainText.h"
#include "DocumentFile.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// A byte string from a literal, embedded NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N])
{
    // N counts the literal's closing NUL, which is left out; NULs inside stay, where a plain
    // conversion would stop at the first.
    return std::string(literal, N - 1);
}

TEST(PlainText, Decoding)
{
    struct Case
    {
        std::string bytes;
        std::u16string text;
        TextEncoding encoding;
    };
    // Empty and pure ASCII input is reported as Windows-1251. A UTF-16 mark alone does not decide:
    // after FF FE, the single byte 41 is half a unit, and E1 EB would be the private-use unit
    // 0xEBE1, so both stay Windows-1251.
    const Case cases[] = {
        {"", u"", TextEncoding::Windows1251},
        {"plain", u"plain", TextEncoding::Windows1251},
        {"\xcf\xf0\xe8\xe2\xe5\xf2", u"Привет", TextEncoding::Windows1251},
        {"\xd0\x9f\xd1\x80\xd0\xb8", u"При", TextEncoding::Utf8},
        // Not valid UTF-8 (a lone continuation byte): Windows-1251.
        {"\xd0\x9f\x80", u"РџЂ", TextEncoding::Windows1251},
        // Overlong and surrogate encodings are not valid UTF-8 either.
        {"\xc0\xaf", u"АЇ", TextEncoding::Windows1251},
        {"\xed\xa0\x80", u"н\u00A0Ђ", TextEncoding::Windows1251},
        {"\xef\xbb\xbfx\xd0\x9f", u"xП", TextEncoding::Utf8},
        // A byte-order mark counts only when the rest decodes cleanly after it.
        {"\xef\xbb\xbf\xff", u"п»їя", TextEncoding::Windows1251},
        {"\xff\xfe\xe1\xeb\xee\xea\xee", u"яюблоко", TextEncoding::Windows1251},
        {"\xff\xfe\xe1\xeb", u"яюбл", TextEncoding::Windows1251},
        {bytes("\xff\xfe\x1f\x04\x00\x00"), std::u16string(u"П\0", 2),
         TextEncoding::Utf16LittleEndian},
        {bytes("\xfe\xff\x04\x1f\xd8\x3d\xde\x00"), u"П\U0001F600", TextEncoding::Utf16BigEndian},
        {"\xff\xfe\x41", u"яюA", TextEncoding::Windows1251},
        // DOS-866 "сад" is valid UTF-8 of one Mongolian letter.
        {"\xe1\xa0\xa4", u"сад", TextEncoding::Dos866},
        {"\x8f\xe0\xa8\xa2\xa5\xe2 \xac\xa8\xe0", u"Привет мир", TextEncoding::Dos866},
        {"\xf0\xd2\xc9\xd7\xc5\xd4 \xcd\xc9\xd2", u"Привет мир", TextEncoding::Koi8R},
        // Shifted letters are no language: an encrypted text is Windows-1251.
        {"S$$SDF\r\n\xcd\xee\xe6\xdf", u"S$$SDF\r\nНожЯ", TextEncoding::Windows1251},
        {"\xf0\x9f\x98\x80", u"\U0001F600", TextEncoding::Utf8},
        // Every kind of line break becomes CR LF; LF CR is two breaks.
        {"a\r\nb\rc\nd\n\re", u"a\r\nb\r\nc\r\nd\r\n\r\ne", TextEncoding::Windows1251},
        {bytes("\xff\xfe\x61\x00\x0d\x00"), u"a\r\n", TextEncoding::Utf16LittleEndian},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = decodePlainText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
    }
}

// A file opened and written back with what it was read in is the same file.
TEST(PlainText, EncodingAndLineEndsAreRememberedAndWrittenBack)
{
    struct Case
    {
        std::string bytes;
        TextEncoding encoding;
        bool byteOrderMark;
        LineEnds lineEnds;
    };
    // A byte-order mark has to be remembered apart from the encoding, as UTF-8 occurs here with
    // and without one.
    const Case cases[] = {
        {"\xd0\x9f\xd1\x80\xd0\xb8\n\xd0\xbc\n", TextEncoding::Utf8, false, LineEnds::Lf},
        {"\xef\xbb\xbf\xd0\x9f\r\n\xd0\xbc", TextEncoding::Utf8, true, LineEnds::CrLf},
        {bytes("\xff\xfe\x1f\x04\n\x00"), TextEncoding::Utf16LittleEndian, true, LineEnds::Lf},
        {bytes("\xfe\xff\x04\x1f\x00\r\x00\n"), TextEncoding::Utf16BigEndian, true, LineEnds::CrLf},
        {"\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0", TextEncoding::Windows1251, false,
         LineEnds::CrLf},
        {"\x8f\xe0\xa8\xa2\xa5\xe2\n\xac\xa8\xe0\n", TextEncoding::Dos866, false, LineEnds::Lf},
        {"\xf0\xd2\xc9\xd7\xc5\xd4\n\xcd\xc9\xd2", TextEncoding::Koi8R, false, LineEnds::Lf},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = decodePlainText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(decoded.byteOrderMark, c.byteOrderMark) << c.bytes;
        EXPECT_EQ(decoded.lineEnds, c.lineEnds) << c.bytes;
        // The decoded text holds CR LF whatever the file had. For FF FE 1F 04 0A 00 it is П and CR
        // LF, and only LineEnds::Lf brings back the single 0A 00.
        EXPECT_EQ(encodePlainText(decoded.text, decoded.encoding, decoded.byteOrderMark,
                                  decoded.lineEnds),
                  c.bytes);
    }
}

TEST(PlainText, AnEncodingThatCannotHoldTheTextGivesNothing)
{
    // DOS-866 has no €, Windows-1251 no é and KOI8-R no ї. The result is then empty, with no
    // substitute character written, so a caller can tell that the text would not survive.
    EXPECT_FALSE(encodePlainText(u"Привет €", TextEncoding::Dos866, false, LineEnds::CrLf));
    EXPECT_FALSE(encodePlainText(u"é", TextEncoding::Windows1251, false, LineEnds::CrLf));
    EXPECT_FALSE(encodePlainText(u"ї", TextEncoding::Koi8R, false, LineEnds::CrLf));
    EXPECT_EQ(encodePlainText(u"é\U0001F600", TextEncoding::Utf8, false, LineEnds::Lf),
              "\xc3\xa9\xf0\x9f\x98\x80");
}

TEST(PlainText, Encoding)
{
    struct Case
    {
        std::u16string text;
        std::string bytes;
    };
    // With no encoding named, text that fits goes out as Windows-1251 without a mark; a single
    // character outside it, such as é, turns the whole text into UTF-8 with a byte-order mark.
    // Line breaks become CR LF, and a lone surrogate becomes U+FFFD, the bytes EF BF BD.
    const Case cases[] = {
        {u"", ""},
        {u"Привет\r\nмир", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0"},
        {u"a\nb\rc", "a\r\nb\r\nc"},
        {u"\u0098\u00A0", "\x98\xa0"},
        {u"é", "\xef\xbb\xbf\xc3\xa9"},
        {u"Я\r\n\U0001F600", "\xef\xbb\xbf\xd0\xaf\r\n\xf0\x9f\x98\x80"},
        {u"\xD800", "\xef\xbb\xbf\xef\xbf\xbd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodePlainText(c.text), c.bytes);
}

TEST(PlainText, RoundTripThroughBytes)
{
    // These samples already use CR LF; a lone LF would come back as CR LF and not compare equal.
    for (const std::u16string text : {u"Текст\r\nв две строки", u"mixed é и ё\r\n", u"\t\u0001"})
        EXPECT_EQ(decodePlainText(encodePlainText(text)).text, text);
}

TEST(PlainText, DocumentHasOneParagraphPerLine)
{
    // NULs are dropped, so "tw", NUL, "o" reads as "two". The length of 14 takes in the literal's
    // closing NUL as well, which makes a last line that comes out as an empty paragraph.
    const Document document = plainTextDocument(std::u16string(u"one\r\n\r\ntw\0o\r\n", 14));
    ASSERT_EQ(document.paragraphs.size(), 4u);
    EXPECT_EQ(document.paragraphs[0].runs, (std::vector<rtf::Run>{{u"one", {}}}));
    EXPECT_TRUE(document.paragraphs[1].runs.empty());
    EXPECT_EQ(document.paragraphs[2].runs, (std::vector<rtf::Run>{{u"two", {}}}));
    EXPECT_TRUE(document.paragraphs[3].runs.empty());
}

TEST(DocumentFile, RtfOrPlainText)
{
    const auto rtf = loadDocument("{\\rtf1 a{\\pict 00}}");
    EXPECT_EQ(rtf.kind, FileKind::Rtf);
    EXPECT_TRUE(rtf.losses.has(Loss::Pictures));
    // The window learns of a cut file from the losses it is handed.
    EXPECT_TRUE(loadDocument("{\\rtf1 cut").losses.truncated());

    // The RTF signature counts only at the very start. Here it opens the second line and stays
    // ordinary text.
    const auto text = loadDocument("\xcf\xf0\xe8\r\n{\\rtf1 not at the start}");
    EXPECT_EQ(text.kind, FileKind::PlainText);
    EXPECT_EQ(text.encoding, TextEncoding::Windows1251);
    ASSERT_EQ(text.document.paragraphs.size(), 2u);
    EXPECT_EQ(text.document.paragraphs[0].runs[0].text, u"При");
}

TEST(DocumentFile, TheLastLinesBreakStartsNoNewLine)
{
    // What the plain-text save writes (the text and one CR LF) opens as the text.
    const struct
    {
        std::string bytes;
        std::size_t paragraphs;
    } cases[] = {{"a\r\nb\r\n", 2}, {"a\r\nb", 2}, {"a\n\n", 2}, {"\r\n", 1}, {"", 1}};
    // Just one final break is dropped: "a\n\n" keeps its empty second line. There is at least one
    // paragraph, even for an empty file.
    for (const auto& c : cases)
        EXPECT_EQ(loadDocument(c.bytes).document.paragraphs.size(), c.paragraphs) << c.bytes;
}

} // namespace
} // namespace velmor::rtf
