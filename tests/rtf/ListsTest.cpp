// Lists: read from the list table and from old-style paragraph numbering,
// labelled, and written back.

#include "DocumentText.h"
#include "ListLabels.h"
#include "Reader.h"
#include "Writer.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// Feeds both kinds of RTF list markup to the reader and checks the list model, the labels computed
// from it and the written result. In these shared tables \ls0 leads through the override table to
// list id 10, with a decimal and a letter level, and \ls1 to the bullet list with id 20. Labels
// stored in a file are dropped when its list is known, since listLabels makes them anew from the
// levels; they stay as text when it is not.
constexpr const char* ListTables =
    R"({\*\listtable{\list\listtemplateid7{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;})"
    R"({\levelnumbers\'01;}}{\listlevel\levelnfc4\levelstartat1{\leveltext\'03(\'01);})"
    R"({\levelnumbers\'02;}}\listid10}{\list{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}})"
    R"(\listid20}})"
    R"({\*\listoverridetable{\listoverride\listid10\listoverridecount0\ls0})"
    R"({\listoverride\listid20\listoverridecount0\ls1}})";

std::vector<std::u16string> labelsOf(const Document& document)
{
    return listLabels(document);
}

TEST(Lists, ListTableItemsAreNumberedByTheEditor)
{
    // The label group may stand before or after \ls and \ilvl; both orders occur here. "two" gets
    // 2. because the item one level deeper does not restart the outer count.
    const auto result = readDocument(std::string(R"({\rtf1)") + ListTables +
                                     R"(\pard{\listtext 1.\tab}\ls0\ilvl0 one\par)"
                                     R"(\pard\ls0\ilvl1{\listtext (a)\tab}sub\par)"
                                     R"(\pard\ls0\ilvl0{\listtext 2.\tab}two\par)"
                                     R"(\pard\ls1{\listtext\'b7\tab}dot\par)"
                                     R"(\pard plain\par})");
    const Document& document = result.document;
    EXPECT_TRUE(result.status.losses.empty()) << result.status.losses.describe();
    // The file's labels are not text: the editor makes its own.
    EXPECT_EQ(test::textOf(document), u"one\nsub\ntwo\ndot\nplain");
    ASSERT_EQ(document.lists.size(), 2u);
    ASSERT_EQ(document.lists[0].levels.size(), 2u);
    // In \'02\'00. the first byte is the length, 2, and the second the place of level 0's number,
    // which leaves "." as the suffix. \'03(\'01) has length 3 and puts "(" before and ")" after
    // level 1's number.
    EXPECT_EQ(document.lists[0].levels[0], (ListLevel{ListNumbering::Decimal, 1, u"", u"."}));
    EXPECT_EQ(document.lists[0].levels[1], (ListLevel{ListNumbering::LowerLetter, 1, u"(", u")"}));
    EXPECT_EQ(document.lists[1].levels[0], (ListLevel{ListNumbering::Bullet, 1, u"•", u""}));
    std::vector<std::pair<int, int>> items;
    for (const auto& paragraph : document.paragraphs)
        items.emplace_back(paragraph.list, paragraph.listLevel);
    // The list number counts from 1 in document.lists, and 0 means no list; the level counts from
    // 0.
    EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 0}, {2, 0}, {0, 0}}));
    EXPECT_EQ(labelsOf(document), (std::vector<std::u16string>{u"1.", u"(a)", u"2.", u"•", u""}));
}

TEST(Lists, OldStyleNumberingMakesLists)
{
    const auto result =
        readDocument(R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}A\par)"
                     R"({\pntext 2.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}B\par)"
                     R"(\pard{\*\pn\pnlvlcont\pndec}note\par)"
                     R"(\pard{\pntext 3.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}N\par)"
                     R"(\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}C\par\pard D\par)"
                     R"(\pard{\*\pn\pnlvlbody\pnucrm\pnstart4{\pntxta )}}E\par})");
    const Document& document = result.document;
    EXPECT_EQ(test::textOf(document), u"A\nB\nnote\nN\nC\nD\nE");
    // A paragraph of the list without a number (\pnlvlcont) leaves the numbering going.
    EXPECT_EQ(labelsOf(document),
              (std::vector<std::u16string>{u"1.", u"2.", u"", u"3.", u"•", u"", u"IV)"}));
    // Items on both sides of the unnumbered note share one list although \pard stands between
    // them; the change to a bullet starts another.
    EXPECT_EQ(document.paragraphs[0].list, document.paragraphs[1].list);
    EXPECT_EQ(document.paragraphs[2].list, 0);
    EXPECT_EQ(document.paragraphs[0].list, document.paragraphs[3].list);
    EXPECT_NE(document.paragraphs[3].list, document.paragraphs[4].list);
    EXPECT_TRUE(result.status.losses.empty());
}

TEST(Lists, ItemOfAnUndefinedListKeepsItsLabelAsText)
{
    // No override defines \ls5, so the label would be lost with the list if it were not kept.
    const auto result = readDocument(R"({\rtf1{\listtext 3.\tab}\ls5 x\par})");
    EXPECT_EQ(test::textOf(result.document), u"3.\tx");
    EXPECT_EQ(result.document.paragraphs[0].list, 0);
    EXPECT_EQ(result.status.losses.count(Loss::Lists), 1u);
}

TEST(Lists, NumberFormats)
{
    struct Case
    {
        ListNumbering numbering;
        int number;
        std::u16string_view text;
    };
    // Letters repeat after 26: 28 - 26 = 2 gives B, written twice. Roman numerals have no zero, so
    // 0 falls back to digits. A bullet has no number text; its character is the level's prefix.
    const Case cases[] = {
        {ListNumbering::Decimal, 12, u"12"},     {ListNumbering::LowerLetter, 1, u"a"},
        {ListNumbering::UpperLetter, 28, u"BB"}, {ListNumbering::LowerRoman, 1994, u"mcmxciv"},
        {ListNumbering::UpperRoman, 4, u"IV"},   {ListNumbering::Bullet, 3, u""},
        {ListNumbering::LowerRoman, 0, u"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.numbering, c.number), c.text) << c.number;
}

TEST(Lists, WrittenAsListTableAndLabelsAndReadBack)
{
    // An item of the other list comes between, and "two" still continues the first list as 2.
    const auto read = readDocument(std::string(R"({\rtf1)") + ListTables +
                                   R"(\pard\ls0 one\par\pard\ls0\ilvl1 sub\par)"
                                   R"(\pard\ls1 dot\par\pard\ls0 two\par})");
    const std::string rtf = writeDocument(read.document);
    EXPECT_NE(rtf.find("\\listtable"), std::string::npos);
    // Readers without lists see the labels.
    EXPECT_NE(rtf.find("{\\listtext\\pard\\plain\\f0 2.\\tab}"), std::string::npos) << rtf;
    const auto again = readDocument(rtf);
    EXPECT_TRUE(again.status.losses.empty());
    EXPECT_EQ(again.document.lists, read.document.lists);
    EXPECT_EQ(labelsOf(again.document), labelsOf(read.document));
    EXPECT_EQ(test::textOf(again.document), test::textOf(read.document));
}

} // namespace
} // namespace velmor::rtf
