/*
 * Pins down the RTF that writeDocument produces, in part by comparing exact strings and in part by
 * feeding its output back to readDocument and comparing documents. Small builders nest into each
 * other: a font format goes into a run, a run into a one-paragraph document, and writtenText cuts
 * that run's body out of the result. The last test sends random documents through writer and
 * reader, so its generator has to stay within the forms the reader hands back: neighbouring runs
 * differ in format and lists are numbered in order of first use.
 */
#include "Writer.h"
#include "Reader.h"

#include <gtest/gtest.h>

#include <random>

namespace velmor::rtf {
namespace {

// The size is in half-points, so the default 24 is 12 pt and is written as \fs24. writtenText
// searches for exactly that control word, so a new default here has to be carried over there.
CharFormat font(std::u16string name, int sizeHalfPoints = 24)
{
    CharFormat format;
    format.fontName = std::move(name);
    format.sizeHalfPoints = sizeHalfPoints;
    return format;
}

Run run(std::u16string text, CharFormat format = font(u"Arial"))
{
    return {std::move(text), std::move(format)};
}

// The braces nest from the outside in: the document, its paragraph list, the single paragraph,
// then that paragraph's properties and its runs.
Document oneParagraph(std::u16string text)
{
    return {{{{Alignment::Left}, {run(std::move(text))}}}};
}

// The body of what the writer makes of one run of `text`: what follows the run's
// control words.
std::string writtenText(std::u16string text)
{
    const std::string rtf = writeDocument(oneParagraph(std::move(text)));
    // The 6 is the length of "\fs24 " with the space that ends the control word. This works
    // because a plain Arial run has no further control word after its size; a bold run would leave
    // \b in the result.
    const auto start = rtf.find("\\fs24 ") + 6;
    // Searching from the end finds the paragraph's own closing \par, whatever the text before it
    // holds.
    return rtf.substr(start, rtf.rfind("\\par") - start);
}

// Covers what a run inherits and what it doesn't: \plain before the second run drops the bold of
// the first, and the colour is \cf1 because the table's entry 0 is left empty before the first
// semicolon. The empty left-aligned paragraph shrinks to \pard\par, with no alignment word and no
// font.
TEST(Writer, WholeDocument)
{
    CharFormat bold = font(u"Arial", 28);
    bold.bold = true;
    CharFormat styled = font(u"Courier New", 20);
    styled.italic = styled.underline = styled.strike = true;
    styled.color = Color{255, 0, 0};
    const Document document{{
        {{Alignment::Center}, {run(u"Привет", bold), run(u" мир", styled)}},
        {{Alignment::Left}, {}},
        {{Alignment::Right}, {run(u"x")}},
    }};
    EXPECT_EQ(
        writeDocument(document),
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
        "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\fmodern\\fcharset204 Courier "
        "New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\r\n"
        "\\pard\\qc\\plain\\f0\\fs28\\b "
        "\\u1055\\'cf\\u1088\\'f0\\u1080\\'e8\\u1074\\'e2\\u1077\\'e5"
        "\\u1090\\'f2\\plain\\f1\\fs20\\i\\ul\\strike\\cf1  \\u1084\\'ec\\u1080\\'e8\\u1088\\'f0"
        "\\par\r\n"
        "\\pard\\par\r\n"
        "\\pard\\qr\\plain\\f0\\fs24 x\\par\r\n"
        "}\r\n");
}

TEST(Writer, Escaping)
{
    struct Case
    {
        std::u16string text;
        std::string rtf;
    };
    const Case cases[] = {
        {u"plain ASCII 123", "plain ASCII 123"},
        {u"\\{}", "\\\\\\{\\}"},
        {u"a\tb\u2028c", "a\\tab b\\line c"},
        {u"\u00A0", "\\~"},
        // Each non-ASCII character as \uN, then its Windows-1251 byte for readers
        // that skip \u, or `?` where it has none.
        {u"ё№—€", "\\u1105\\'b8\\u8470\\'b9\\u8212\\'97\\u8364\\'88"},
        {u"Центр", "\\u1062\\'d6\\u1077\\'e5\\u1085\\'ed\\u1090\\'f2\\u1088\\'f0"},
        {u"\u0098", "\\u152\\'98"},
        {u"\u0001\u001F\u007F", "\\'01\\'1f\\'7f"},
        {u"é中", "\\u233?\\u20013?"},
        {u"\uF0B7", "\\u-3913?"},
        {u"\U0001F600", "\\u-10179?\\u-8704?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writtenText(c.text), c.rtf);
}

// A semicolon ends an entry of the font table, so one inside a name has to be written as \'3b,
// while braces take a backslash. Reading the result back shows that the name isn't cut at the
// semicolon.
TEST(Writer, FontNamesAreEscaped)
{
    const Document document{{{{Alignment::Left}, {run(u"x", font(u"Шрифт;{1}"))}}}};
    EXPECT_NE(writeDocument(document).find("\\fcharset204 \\u1064\\'d8\\u1088\\'f0\\u1080\\'e8"
                                           "\\u1092\\'f4\\u1090\\'f2\\'3b\\{1\\};}"),
              std::string::npos);
    EXPECT_EQ(readDocument(writeDocument(document)).document, document);
}

// The superscript run sits in a group of its own, so the closing brace ends \super, and the run
// after it starts afresh with \plain.
TEST(Writer, RaisedAndLoweredRunsAreGrouped)
{
    CharFormat raised = font(u"Arial");
    raised.position = VerticalPosition::Superscript;
    const std::string rtf = writeDocument({{{{}, {run(u"E=mc"), run(u"2", raised), run(u"!")}}}});
    EXPECT_NE(rtf.find("{\\plain\\f0\\fs24\\super 2}\\plain"), std::string::npos) << rtf;
}

// The family follows from the font's name. "DejaVu Sans Mono" holds both Sans and Mono and has to
// come out as \fmodern, so the order in which names are matched matters. A name that fits no
// family gives \fnil.
TEST(Writer, FontFamilies)
{
    struct Case
    {
        std::u16string name;
        const char* family;
    };
    const Case cases[] = {
        {u"DejaVu Sans", "\\fswiss"},
        {u"Arial", "\\fswiss"},
        {u"Liberation Serif", "\\froman"},
        {u"Times New Roman", "\\froman"},
        {u"DejaVu Sans Mono", "\\fmodern"},
        {u"Courier New", "\\fmodern"},
        {u"Курьер", "\\fnil"},
    };
    for (const auto& c : cases) {
        const std::string rtf = writeDocument({{{{Alignment::Left}, {run(u"x", font(c.name))}}}});
        EXPECT_NE(rtf.find(std::string("{\\f0") + c.family + "\\fcharset204 "), std::string::npos)
            << rtf;
    }
}

// No paragraphs and one empty paragraph are different documents, and both have to survive the
// round trip; the second also keeps its alignment.
TEST(Writer, EmptyDocument)
{
    EXPECT_EQ(readDocument(writeDocument({})).document, Document{});
    const Document oneEmptyParagraph{{{{Alignment::Center}, {}}}};
    EXPECT_EQ(readDocument(writeDocument(oneEmptyParagraph)).document, oneEmptyParagraph);
}

TEST(Writer, RunWithoutFontNameTakesTheFirstFont)
{
    // The second run has a default-constructed format. Read back it equals the first run's format,
    // so the reader joins the two into a single "ab".
    const Document document{{{{Alignment::Left}, {run(u"a"), run(u"b", {})}}}};
    const auto read = readDocument(writeDocument(document)).document;
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(read.paragraphs[0].runs[0], run(u"ab"));
}

// Documents as the editor holds them: non-empty runs whose neighbours differ
// in format, characters from the whole range the editor can hold.
Document randomDocument(std::mt19937& random)
{
    const std::u16string fonts[] = {u"Arial", u"Times New Roman", u"Курьер", u"Σ; {x}"};
    const Color colors[] = {{255, 0, 0}, {0, 128, 0}, {1, 2, 3}};
    const std::u16string pieces[] = {u"Привет", u"hello",  u" ",          u"\t",
                                     u"\u2028", u"\u00A0", u"\\{}",       u"\u0001\u0002\u001F",
                                     u"ё№€",    u"中文",   u"\U0001F600", u"\u0098",
                                     u"?",      u"123",    u";",          u"\u00AD"};
    Document document;
    // Paragraphs refer to these by number from 1, with 0 for no list. The first list has two
    // levels, the second only one.
    document.lists = {
        {{{ListNumbering::Decimal, 1, u"", u"."}, {ListNumbering::LowerRoman, 3, u"(", u")"}}},
        {{{ListNumbering::Bullet, 1, u"•", u""}}}};
    int listsUsed = 0;
    const int paragraphs = int(random() % 6);
    for (int p = 0; p < paragraphs; ++p) {
        Paragraph paragraph;
        paragraph.alignment = Alignment(random() % 4);
        if (random() % 2) {
            paragraph.leftIndent = int(random() % 3000);
            paragraph.rightIndent = int(random() % 1000);
            paragraph.firstLineIndent = int(random() % 1000) - 500;
            paragraph.spaceBefore = int(random() % 400);
            paragraph.spaceAfter = int(random() % 400);
            // Ranges from -300 to 299. The multiple flag is drawn only for a positive spacing and
            // stays false otherwise.
            paragraph.lineSpacing = int(random() % 600) - 300;
            paragraph.lineSpacingMultiple = paragraph.lineSpacing > 0 && random() % 2;
            paragraph.pageBreakBefore = random() % 4 == 0;
            // Lists are read back in the order of their first item.
            paragraph.list = std::min(int(random() % 3), listsUsed + 1);
            // List 2 can't appear before list 1: with listsUsed at 0, a draw of 2 is cut to 1, and
            // only a later paragraph can get 2.
            listsUsed = std::max(listsUsed, paragraph.list);
            // Only list 1 has a second level, so any other paragraph stays at level 0.
            paragraph.listLevel = paragraph.list == 1 ? int(random() % 2) : 0;
            for (int tab = int(random() % 3); tab > 0; --tab)
                paragraph.tabs.push_back({int(random() % 9000), TabKind(random() % 4)});
        }
        const int runs = int(random() % 5);
        for (int r = 0; r < runs; ++r) {
            CharFormat format;
            format.fontName = fonts[random() % std::size(fonts)];
            format.sizeHalfPoints = int(1 + random() % 200);
            format.bold = random() % 2;
            format.italic = random() % 2;
            format.underline = random() % 2;
            format.strike = random() % 2;
            if (random() % 2)
                format.color = colors[random() % std::size(colors)];
            if (format.underline)
                format.underlineStyle = UnderlineStyle(random() % 6);
            format.position = VerticalPosition(random() % 3);
            format.allCaps = random() % 4 == 0;
            format.smallCaps = random() % 4 == 0;
            format.hidden = random() % 4 == 0;
            if (random() % 3 == 0)
                format.background = colors[random() % std::size(colors)];
            const std::u16string links[] = {u"", u"https://example.org/путь?a=1", u"#место"};
            format.link = links[random() % std::size(links)];
            std::u16string text;
            // At least one piece is drawn, so no run is empty.
            const int count = int(1 + random() % 4);
            for (int i = 0; i < count; ++i)
                text += pieces[random() % std::size(pieces)];
            // Equal neighbours are merged here because the reader merges them too; left apart,
            // they would come back as one run and the comparison would fail.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
                paragraph.runs.back().text += text;
            else
                paragraph.runs.push_back({text, format});
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    // Lists no paragraph uses are not written.
    document.lists.resize(std::size_t(listsUsed));
    return document;
}

TEST(Writer, ReadBackGivesTheSameDocument)
{
    // The fixed seed gives the same 500 documents on each run, so a failure can be repeated.
    std::mt19937 random(2024);
    for (int i = 0; i < 500; ++i) {
        const Document document = randomDocument(random);
        const std::string rtf = writeDocument(document);
        const auto result = readDocument(rtf);
        // The two ASSERT lines leave the test at the first bad document, and the last of them
        // prints its RTF.
        ASSERT_EQ(result.status.error, Error::None);
        EXPECT_FALSE(result.status.truncated);
        EXPECT_TRUE(result.status.losses.empty());
        ASSERT_EQ(result.document, document) << rtf;
    }
}

} // namespace
} // namespace velmor::rtf
