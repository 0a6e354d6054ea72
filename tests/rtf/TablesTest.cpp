#include "DocumentText.h"
#include "Reader.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmor::rtf {
namespace {

// Each paragraph's text with its place: row (1-based, 0 outside a table) and cell.
using Placed = std::vector<std::tuple<std::u16string, int, int>>;

Placed placesOf(const Document& document)
{
    Placed placed;
    for (const Paragraph& paragraph : document.paragraphs) {
        std::u16string text;
        for (const Run& run : paragraph.runs)
            text += run.text;
        placed.emplace_back(text, paragraph.tableRow, paragraph.tableCell);
    }
    return placed;
}

std::vector<int> edgesOf(const TableRow& row)
{
    std::vector<int> edges;
    for (const TableCell& cell : row.cells)
        edges.push_back(cell.rightEdge);
    return edges;
}

TEST(Tables, RowsAndCellsReachTheDocumentInReadingOrder)
{
    const auto result =
        readDocument(R"({\rtf1 before\par\trowd\trgaph108\trleft-108\cellx1000\cellx3000)"
                     R"(\pard\intbl a\cell\pard\intbl b1\par b2\cell\row)"
                     R"(\pard\intbl\cell c\cell\row\pard after\par})");
    EXPECT_TRUE(result.status.losses.empty()) << result.status.losses.describe();
    const Placed expected = {{u"before", 0, 0}, {u"a", 1, 0}, {u"b1", 1, 1},   {u"b2", 1, 1},
                             {u"", 2, 0},       {u"c", 2, 1}, {u"after", 0, 0}};
    EXPECT_EQ(placesOf(result.document), expected);
    // The second row has no \trowd of its own: the first one's definition holds.
    ASSERT_EQ(result.document.tableRows.size(), 2u);
    for (const TableRow& row : result.document.tableRows) {
        EXPECT_EQ(row.leftEdge, -108);
        EXPECT_EQ(row.cellGap, 108);
        EXPECT_EQ(edgesOf(row), (std::vector<int>{1000, 3000}));
    }
    EXPECT_EQ(test::textOf(result.document), u"before\na\tb1\nb2\n\tc\nafter");
}

TEST(Tables, RowsTheFileDefinesBadlyStillHoldEveryCell)
{
    struct Case
    {
        const char* name;
        const char* rtf;
        std::vector<int> edges;
        std::u16string text;
    };
    const Case cases[] = {
        // pandoc and others write more cells than \cellx: the rest are an inch wide.
        {"MoreCellsThanDefined",
         R"({\rtf1\trowd\cellx500\intbl a\cell b\cell c\cell\row})",
         {500, 1940, 3380},
         u"a\tb\tc"},
        {"NoDefinition", R"({\rtf1 a\cell b\cell\row})", {1440, 2880}, u"a\tb"},
        {"EdgesOutOfOrder",
         R"({\rtf1\trowd\cellx900\cellx300\intbl a\cell b\cell\row})",
         {900, 920},
         u"a\tb"},
        // Text after the last \cell is a cell of its own.
        {"TextAfterLastCell", R"({\rtf1\trowd\cellx900\intbl a\cell b\row})", {900, 2340}, u"a\tb"},
        {"TruncatedInsideARow",
         R"({\rtf1\trowd\cellx900\cellx1800\intbl a\cell b)",
         {900, 1800},
         u"a\tb"},
    };
    for (const Case& c : cases) {
        const auto result = readDocument(c.rtf);
        ASSERT_EQ(result.document.tableRows.size(), 1u) << c.name;
        EXPECT_EQ(edgesOf(result.document.tableRows[0]), c.edges) << c.name;
        EXPECT_EQ(test::textOf(result.document), c.text) << c.name;
    }
}

TEST(Tables, MergesBordersAndShadingAreKept)
{
    const auto result = readDocument(
        R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        R"(\trowd\clvmgf\clbrdrt\brdrs\brdrw30\brdrcf1\clbrdrb\brdrnone\clcbpat2\cellx1000)"
        R"(\clmgf\cellx2000\clmrg\clshdng5000\cellx3000)"
        R"(\intbl a\cell b\cell\cell\row)"
        R"(\trowd\clvmrg\cellx1000\clbrdrl\brdrs\cellx3000\intbl\cell d\cell\row})");
    EXPECT_TRUE(result.status.losses.empty()) << result.status.losses.describe();
    const auto& rows = result.document.tableRows;
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].cells.size(), 3u);
    const TableCell& first = rows[0].cells[0];
    EXPECT_EQ(first.verticalMerge, CellMerge::First);
    EXPECT_EQ(first.top, (CellBorder{30, Color{255, 0, 0}}));
    EXPECT_EQ(first.bottom, CellBorder{});
    EXPECT_EQ(first.background, (Color{0, 0, 255}));
    EXPECT_EQ(rows[0].cells[1].horizontalMerge, CellMerge::First);
    EXPECT_EQ(rows[0].cells[2].horizontalMerge, CellMerge::Continue);
    // 50 % of the automatic (black) pattern over white.
    EXPECT_EQ(rows[0].cells[2].background, (Color{127, 127, 127}));
    EXPECT_EQ(rows[1].cells[0].verticalMerge, CellMerge::Continue);
    EXPECT_EQ(rows[1].cells[1].left.width, 10);
    EXPECT_EQ(rows[1].cells[1].rightEdge, 3000);
}

TEST(Tables, NestedTablesAreFlattenedIntoTheirCellAndReported)
{
    // As Word writes a table in a cell: the nested row's definition in
    // \nesttableprops must not replace the outer row's.
    const auto result =
        readDocument(R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell)"
                     R"(\pard\intbl\itap2 x\nestcell y\nestcell)"
                     R"({\*\nesttableprops\trowd\cellx300\cellx600\nestrow}{\nonesttables\par})"
                     R"(\pard\intbl\itap1 b\cell\row})");
    const Placed expected = {{u"a", 1, 0}, {u"x\ty", 1, 1}, {u"b", 1, 1}};
    EXPECT_EQ(placesOf(result.document), expected);
    ASSERT_EQ(result.document.tableRows.size(), 1u);
    EXPECT_EQ(edgesOf(result.document.tableRows[0]), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(result.status.losses.count(Loss::Tables), 1u);
    EXPECT_EQ(result.status.losses.describe(), "строки вложенных таблиц (стали текстом) (1)");
}

TEST(Tables, ARowHoldsNoMoreThanItsLimitOfCells)
{
    std::string rtf = R"({\rtf1\trowd\intbl )";
    for (int i = 0; i < MaxTableCells + 5; ++i)
        rtf += "x\\cell ";
    rtf += "\\row}";
    const auto result = readDocument(rtf);
    ASSERT_EQ(result.document.tableRows.size(), 1u);
    EXPECT_EQ(result.document.tableRows[0].cells.size(), std::size_t(MaxTableCells));
    EXPECT_EQ(result.document.paragraphs.size(), std::size_t(MaxTableCells + 5));
}

} // namespace
} // namespace velmor::rtf
