#include "PlainText.h"
#include "DocumentFile.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// A byte string from a literal, embedded NULs included.
template <std::size_t N> std::string bytes(const char (&literal)[N])
{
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
        {"\xef\xbb\xbf\xff", u"\uFFFD", TextEncoding::Utf8},
        {bytes("\xff\xfe\x1f\x04\x00\x00"), std::u16string(u"П\0", 2),
         TextEncoding::Utf16LittleEndian},
        {bytes("\xfe\xff\x04\x1f\xd8\x3d\xde\x00"), u"П\U0001F600", TextEncoding::Utf16BigEndian},
        {"\xff\xfe\x41", u"\uFFFD", TextEncoding::Utf16LittleEndian},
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

TEST(PlainText, Encoding)
{
    struct Case
    {
        std::u16string text;
        std::string bytes;
    };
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
    for (const std::u16string text : {u"Текст\r\nв две строки", u"mixed é и ё\r\n", u"\t\u0001"})
        EXPECT_EQ(decodePlainText(encodePlainText(text)).text, text);
}

TEST(PlainText, DocumentHasOneParagraphPerLine)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(loadDocument(c.bytes).document.paragraphs.size(), c.paragraphs) << c.bytes;
}

} // namespace
} // namespace velmor::rtf
