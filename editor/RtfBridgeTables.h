#pragma once
// The table half of the RTF bridge. RTF knows rows, each with its own cells
// and their right edges; a QTextTable is a grid. The grid's columns lie
// between every edge any row names, a cell spans the columns between its
// edges, and merged cells (RTF's \clmgf/\clmrg, \clvmgf/\clvmrg) become
// QTextTable merges. Back from Qt, a cell spanning columns is one wide cell,
// as LibreOffice writes it, and one spanning rows is \clvmgf over \clvmrg.

#include "Document.h"

#include <QTextFormat>
#include <QTextTableCell>

#include <vector>

class QTextCursor;
class QTextTable;

namespace velmor::bridge {

// Where the rows stand and the gap between cells, as the file said, since
// Qt's table has no place for a negative left edge.
inline constexpr int TableLeftEdgeProperty = QTextFormat::UserProperty + 5;
inline constexpr int TableCellGapProperty = QTextFormat::UserProperty + 6;
// The empty block before a table at the start of the document, which Qt
// needs and the document does not hold.
inline constexpr int TablePlaceholderProperty = QTextFormat::UserProperty + 7;

// The rows [first, first + count) of the model as one QTextTable.
class TableGrid
{
public:
    TableGrid(const std::vector<rtf::TableRow>& rows, int first, int count);

    // Inserts the table, merged and formatted, at `cursor`.
    QTextTable* insert(QTextCursor& cursor) const;

    // The grid cell that shows model cell `cell` of row `row` (counted from
    // `first`), and whether it is covered by a cell merged over it.
    struct Place
    {
        int row = 0;
        int column = 0;
        bool covered = false;
    };
    Place place(int row, int cell) const;

private:
    struct Span
    {
        int column = 0;
        int columns = 1;
        int rows = 1;
        bool covered = false;
        // A cell merged down over this one: where that cell is.
        int rootRow = 0;
        int rootCell = 0;
    };

    const std::vector<rtf::TableRow>& rows_;
    int first_;
    std::vector<int> edges_;
    // For each row, for each of its model cells.
    std::vector<std::vector<Span>> spans_;
};

// A QTextTable as model rows: `cells[i]` is the Qt cell whose content model
// cell i holds, `covered[i]` whether it is only the continuation of a cell
// merged down over it (no content of its own).
struct ReadRow
{
    rtf::TableRow row;
    std::vector<QTextTableCell> cells;
    std::vector<bool> covered;
};
std::vector<ReadRow> readTable(const QTextTable& table);

} // namespace velmor::bridge
