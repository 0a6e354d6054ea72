/*
 * Checks how table markup becomes placed paragraphs plus a list of row definitions, and how that
 * model is written out again. A paragraph's row number is 1-based, so row n is tableRows[n - 1],
 * while its cell number is a 0-based index into that row's cells. The reading tests compare
 * places, cell edges and flattened text for literal RTF. The writing tests pass a document to
 * writeDocument and read the result back, so they depend on the reader being right. Edges are in
 * twips, 1440 to the inch.
 */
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

// Joins the texts of a paragraph's runs, so a change of format does not affect the comparison.
// Empty paragraphs are kept, since an empty cell shows up as one.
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
    // Each \cell ends a paragraph in the current cell and moves on to the next, while \par ends
    // one and stays. So b1 and b2 share cell 1, and the bare \cell that opens the second row
    // leaves an empty paragraph in cell 0.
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
    // In the flattened text a tab parts cells; a line break parts rows as well as paragraphs
    // within one cell.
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
    // Edges the file leaves out go on from the last one in steps of 1440: 500, then 1940, then
    // 3380; with no definition they start from 0. An edge that does not lie beyond the one before
    // is moved 20 past it, so 900 and 300 become 900 and 920. The row cut off before \row is still
    // added, with b in its second cell.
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
    // The empty first entry of the colour table is index 0, so \brdrcf1 is red and \clcbpat2 is
    // blue. The second row has two cells against three above, its second one reaching from 1000 to
    // 3000.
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
    EXPECT_EQ(first.top, (CellBorder{30, BorderStyle::Single, Color{255, 0, 0}}));
    // \brdrnone must leave the same value as a border that was never mentioned.
    EXPECT_EQ(first.bottom, CellBorder{});
    // \brdrs without \brdrw gets a width of 10.
    EXPECT_EQ(rows[1].cells[1].left, (CellBorder{10, BorderStyle::Single}));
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
    // The nested cells become one paragraph, x and y parted by a tab, in the outer cell 1.
    // \nestrow ends it, so b follows as a second paragraph there. The \par in \nonesttables is
    // meant for readers without nested tables; reading it as well would add an empty paragraph.
    const Placed expected = {{u"a", 1, 0}, {u"x\ty", 1, 1}, {u"b", 1, 1}};
    EXPECT_EQ(placesOf(result.document), expected);
    ASSERT_EQ(result.document.tableRows.size(), 1u);
    EXPECT_EQ(edgesOf(result.document.tableRows[0]), (std::vector<int>{1000, 2000}));
    // The loss is counted once for the nested row, not once for each of its cells.
    EXPECT_EQ(result.status.losses.count(Loss::Tables), 1u);
    EXPECT_EQ(result.status.losses.describe(), "строки вложенных таблиц (стали текстом) (1)");
}

// The tab of a nested cell stays text of its own when a picture follows: a
// picture's run holds the picture alone, and the writer writes only that.
TEST(Tables, ANestedCellBeforeAPictureKeepsItsTab)
{
    const auto read = readDocument(R"({\rtf1\trowd\cellx900\pard\intbl\itap2 x\nestcell)"
                                   R"({\pict\pngblip 89504e47}\nestcell\nestrow\itap1\cell\row})");
    // The last \nestcell leaves no tab behind. The line break comes from \nestrow, after which the
    // outer \cell ends an empty paragraph.
    EXPECT_EQ(test::textOf(read.document), u"x\t\uFFFC\n");
    // A tab stored in the picture's run would pass the check above and vanish only here, on
    // writing.
    EXPECT_EQ(test::textOf(readDocument(writeDocument(read.document)).document),
              test::textOf(read.document));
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
    // The five cells over the limit get no definition, but their paragraphs are kept, so no text
    // is lost.
    EXPECT_EQ(result.document.paragraphs.size(), std::size_t(MaxTableCells + 5));
}

TEST(Tables, WrittenTablesReadBackTheSame)
{
    const auto read =
        readDocument(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}before\par)"
                     R"(\trowd\trgaph108\trleft-108\trqc\clvmgf\clvertalc\clbrdrt\brdrs\brdrw30)"
                     R"(\brdrcf1\clcbpat2)"
                     R"(\clbrdrl\brdrdb\brdrw5\clbrdrb\brdrdot\clbrdrr\brdrdash\cellx1000)"
                     R"(\clmgf\clvertalb\cellx2000\clmrg\cellx3000)"
                     R"(\intbl{\b a}\cell\qc b1\par b2\cell\cell\row)"
                     R"(\trowd\clvmrg\cellx1000\clbrdrl\brdrs\cellx3000\intbl\cell d\cell\row)"
                     R"(\pard after\par})");
    // A loss on the first read would make the comparison below meaningless, so the test stops
    // here.
    ASSERT_TRUE(read.status.losses.empty());
    const std::string written = writeDocument(read.document);
    const auto again = readDocument(written);
    EXPECT_TRUE(again.status.losses.empty()) << again.status.losses.describe();
    EXPECT_EQ(read.document.tableRows[0].alignment, Alignment::Center);
    EXPECT_EQ(read.document.tableRows[0].cells[0].alignment, CellAlignment::Center);
    EXPECT_EQ(read.document.tableRows[0].cells[1].alignment, CellAlignment::Bottom);
    EXPECT_EQ(again.document.tableRows, read.document.tableRows) << written;
    // Runs gain the writer's font name; the paragraphs' places and formats stay.
    ASSERT_EQ(again.document.paragraphs.size(), read.document.paragraphs.size());
    // The cast leaves the runs out of the comparison, because their font names differ after
    // writing.
    for (std::size_t i = 0; i < read.document.paragraphs.size(); ++i)
        EXPECT_EQ(static_cast<const ParagraphFormat&>(again.document.paragraphs[i]),
                  static_cast<const ParagraphFormat&>(read.document.paragraphs[i]))
            << i;
    EXPECT_EQ(test::textOf(again.document), test::textOf(read.document));
    // Paragraph 0 is "before", so 1 is the bold cell text "a".
    EXPECT_TRUE(again.document.paragraphs[1].runs.at(0).format.bold);
}

TEST(Tables, TheWriterGivesEveryDefinedCellItsMark)
{
    // A row whose last cells hold no paragraph, and a paragraph naming a cell
    // the row does not define: the written row still has one \cell per \cellx.
    Document document;
    // Row 1 defines three cells but only its first has a paragraph; row 2 defines one cell, and
    // its paragraph names a second.
    document.tableRows = {
        {.cells = {{.rightEdge = 1000}, {.rightEdge = 2000}, {.rightEdge = 3000}}},
        {.cells = {{.rightEdge = 1000}}}};
    document.paragraphs = {{{.tableRow = 1, .tableCell = 0}, {{u"a", {}}}},
                           {{.tableRow = 2, .tableCell = 1}, {{u"b", {}}}}};
    const std::string written = writeDocument(document);
    // Counts plain substrings, so a word also matches inside a longer one: \cell would match every
    // \cellx. The check for \cell therefore includes the carriage return that the writer puts
    // after it.
    const auto count = [&written](std::string_view word) {
        std::size_t found = 0;
        for (auto at = written.find(word); at != written.npos; at = written.find(word, at + 1))
            ++found;
        return found;
    };
    // Three for the first row and two for the second, where the writer adds a definition for the
    // cell that only the paragraph names.
    EXPECT_EQ(count("\\cellx"), 5u) << written;
    EXPECT_EQ(count("\\cell\r"), 5u) << written;
    EXPECT_EQ(count("\\row"), 2u) << written;
    const auto again = readDocument(written);
    // Cells 1 and 2 of the first row come back empty, hence two tabs after a; in the second row
    // the empty cell 0 puts a tab before b.
    EXPECT_EQ(test::textOf(again.document), u"a\t\t\n\tb");
}

} // namespace
} // namespace velmor::rtf
