/*
 * Checks how tables cross between RTF, the rtf::Document model and a QTextDocument. RTF text is
 * read into a model, fillDocument builds a QTextTable from its rows, and readDocument turns the
 * result back into a model; one test also writes that model as RTF and opens it again. The helpers
 * find the table in the document and describe its cells as text, so that one expected shape serves
 * before and after saving. The last test turns to where a table stands: at the start or end of the
 * document, or near another table.
 */
#include "RtfBridge.h"
#include "RtfBridgeFormats.h"

#include "Reader.h"
#include "Writer.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

// Two rows: a cell merged down over both, two cells merged across, a cell
// of two paragraphs, borders and a background.
constexpr const char* MergedTable =
    R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}before\par)"
    R"(\trowd\trgaph100\trqr\clvmgf\clbrdrt\brdrs\brdrw40\brdrcf1\clbrdrl\brdrdb\brdrw20)"
    R"(\clcbpat2\clvertalc\cellx1000)"
    R"(\clmgf\cellx2000\clmrg\cellx3000)"
    R"(\intbl{\b down}\cell across\cell\cell\row)"
    R"(\trowd\trgaph100\trqr\clvmrg\cellx1000\cellx2000\cellx3000)"
    R"(\intbl\cell one\par two\cell\qc three\cell\row\pard after\par})";

// Walks the frames directly under the root, so a table nested in a cell is not counted. Where the
// iterator stands on a plain paragraph, currentFrame() is null and the cast gives null too. Null
// comes back both for no table and for several, so the caller's check covers either case.
QTextTable* onlyTable(const QTextDocument& document)
{
    QTextTable* found = nullptr;
    int tables = 0;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            found = table;
            ++tables;
        }
    }
    return tables == 1 ? found : nullptr;
}

// Each cell as "row,column rows x columns: text", its paragraphs joined by '|'.
std::vector<std::string> shapeOf(const QTextTable& table)
{
    std::vector<std::string> cells;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            // For a position covered by a merge, cellAt returns the cell that covers it, whose row
            // and column are those of its top left corner. Skipping positions that do not match
            // lists a merged cell once: (1,0) gives the cell at (0,0) here and is passed over.
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QString text;
            // The bound takes in a block that starts exactly at the cell's last position, so an
            // empty last paragraph, or the single one of an empty cell, is visited as well.
            for (QTextBlock block = cell.firstCursorPosition().block();
                 block.isValid() && block.position() < cell.lastCursorPosition().position() + 1;
                 block = block.next())
                text += (text.isEmpty() ? QString() : QStringLiteral("|")) + block.text();
            cells.push_back(std::to_string(r) + "," + std::to_string(c) + " " +
                            std::to_string(cell.rowSpan()) + "x" +
                            std::to_string(cell.columnSpan()) + ": " + text.toStdString());
        }
    }
    return cells;
}

// The four cells fill the grid of two rows by three columns: 2x1 and 1x2 cover two places each,
// and the two plain cells the other two. Both the first opening and the reopened file are held to
// this shape.
std::vector<std::string> mergedTableShape()
{
    return {"0,0 2x1: down", "0,1 1x2: across", "1,1 1x1: one|two", "1,2 1x1: three"};
}

TEST(RtfBridgeTables, RowsBecomeAQTextTableWithMergesWidthsAndFormats)
{
    QTextDocument document;
    fillDocument(document, rtf::readDocument(MergedTable).document);
    QTextTable* table = onlyTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(shapeOf(*table), mergedTableShape());
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    // The file gives right edges, 1000, 2000 and 3000 twips, while Qt wants widths, so each column
    // is the difference of two edges: 1000 twips. The conversion to pixels is in floating point,
    // hence the tolerance.
    for (const QTextLength& width : widths)
        EXPECT_NEAR(width.rawValue(), bridge::pixelsOfTwips(1000), 0.01);
    // The colour table begins with an empty entry that takes number 0, so \brdrcf1 is red and
    // \clcbpat2 is blue.
    const QTextTableCellFormat first = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(first.background().color(), QColor(0, 0, 255));
    EXPECT_GT(first.topBorder(), 0.0);
    EXPECT_EQ(first.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(first.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_EQ(first.leftBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(first.verticalAlignment(), QTextCharFormat::AlignMiddle);
    // Alignment on the table comes from \trqr in its rows, not from the paragraphs in the cells.
    EXPECT_EQ(table->format().alignment(), Qt::AlignRight);
    // The cursor is at the very start of the cell, so this also shows that the bold reaches the
    // position where typing in it would begin.
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().blockFormat().alignment(),
              Qt::AlignHCenter);
    // The text around the table stays around it.
    EXPECT_EQ(document.firstBlock().text(), QStringLiteral("before"));
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("after"));
}

TEST(RtfBridgeTables, ATableSavedAndOpenedAgainHasTheSameShape)
{
    QTextDocument document;
    fillDocument(document, rtf::readDocument(MergedTable).document);
    const rtf::Document read = readDocument(document);
    // The cells merged across are one wide cell now, as LibreOffice writes them.
    ASSERT_EQ(read.tableRows.size(), 2u);
    // The row had three cells in the file, the third merged into the second. Now there are two,
    // and the second reaches to the right edge the third one had.
    EXPECT_EQ(read.tableRows[0].cells.size(), 2u);
    EXPECT_EQ(read.tableRows[0].cells[1].rightEdge, 3000);
    // A merge downwards cannot be folded like that, since each row describes its own cells: the
    // upper cell starts the merge and the one below continues it.
    EXPECT_EQ(read.tableRows[0].cells[0].verticalMerge, rtf::CellMerge::First);
    EXPECT_EQ(read.tableRows[1].cells[0].verticalMerge, rtf::CellMerge::Continue);
    EXPECT_EQ(read.tableRows[0].cells[0].top.width, 40);
    // The left border names no colour in the file, so the expected value leaves the colour at its
    // default; the top border does name one.
    EXPECT_EQ(read.tableRows[0].cells[0].left, (rtf::CellBorder{20, rtf::BorderStyle::Double}));
    EXPECT_EQ(read.tableRows[0].cellGap, 100);
    EXPECT_EQ(read.tableRows[0].alignment, rtf::Alignment::Right);
    EXPECT_EQ(read.tableRows[0].cells[0].alignment, rtf::CellAlignment::Center);

    const auto again = rtf::readDocument(rtf::writeDocument(read));
    // Nothing the writer puts out may be reported as lost by the reader. On failure the
    // description says what was.
    EXPECT_TRUE(again.status.losses.empty()) << again.status.losses.describe();
    EXPECT_EQ(again.document.tableRows, read.tableRows);
    QTextDocument reopened;
    fillDocument(reopened, again.document);
    QTextTable* table = onlyTable(reopened);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(shapeOf(*table), mergedTableShape());
    // Compares complete readings, so text, formats and the paragraphs around the table are
    // covered, not just the shape of the cells.
    EXPECT_EQ(readDocument(reopened), readDocument(document));
}

TEST(RtfBridgeTables, TablesAtTheEdgesOfTheDocumentAndSideBySide)
{
    // The expected text has a tab between cells of a row and a line break between rows and
    // paragraphs, so "a\nb\tc" is a paragraph followed by a row of two cells.
    struct Case
    {
        const char* rtf;
        std::u16string text;
    };
    const Case cases[] = {
        {R"({\rtf1\trowd\cellx900\intbl a\cell\row\pard b\par})", u"a\nb"},
        {R"({\rtf1 a\par\trowd\cellx900\cellx1800\intbl b\cell c\cell\row})", u"a\nb\tc"},
        {R"({\rtf1\trowd\cellx900\intbl a\cell\row\pard\par\trowd\cellx900\intbl b\cell\row})",
         u"a\n\nb"},
        {R"({\rtf1\par\trowd\cellx900\intbl a\cell\row\pard b\par})", u"\na\nb"},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        const auto model = rtf::readDocument(c.rtf).document;
        fillDocument(document, model);
        const rtf::Document read = readDocument(document);
        std::u16string text;
        // Puts the separator chosen for each pair of neighbours between their texts. Two of the
        // cases end in a table, where reading back finds one more, empty paragraph: the second
        // gives "a\nb\tc\n", not "a\nb\tc".
        for (std::size_t i = 0; i < read.paragraphs.size(); ++i) {
            if (i > 0)
                text += rtf::plainTextSeparator(read.paragraphs[i - 1], read.paragraphs[i]);
            for (const rtf::Run& run : read.paragraphs[i].runs)
                text += run.text;
        }
        // A table is followed by a paragraph in the editor, as in every word processor.
        if (model.paragraphs.back().tableRow != 0)
            EXPECT_EQ(text, c.text + u"\n") << c.rtf;
        else
            EXPECT_EQ(text, c.text) << c.rtf;
        // Counting the rows shows that the tables are still there; the text alone could come out
        // right from plain paragraphs for one-column tables.
        EXPECT_EQ(read.tableRows.size(), model.tableRows.size()) << c.rtf;
    }
}

} // namespace
