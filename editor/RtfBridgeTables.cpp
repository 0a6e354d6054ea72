/*
 * Turns a run of RTF table rows into one merged and formatted QTextTable, and reads such a table
 * back as rows. The TableGrid constructor works out the geometry: it gathers the cells' edges into
 * columns, then gives each cell a span, row by row from the top, because a vertical continuation
 * looks up the row above. insert() builds the table from these spans, and place() tells where a
 * model cell ended up. readTable() starts from Qt's grid instead, taking column edges from the
 * width constraints, and the left edge and cell gap from the properties insert() stored, if
 * present.
 */
#include "RtfBridgeTables.h"

#include "RtfBridgeFormats.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace velmor::bridge {

namespace {

// A table whose widths Qt leaves to the layout is written this wide: the
// text width of an A4 page with 2 cm margins.
constexpr int DefaultTableWidthTwips = 9638;

QTextFrameFormat::BorderStyle qtStyle(rtf::BorderStyle style)
{
    switch (style) {
    case rtf::BorderStyle::Single:
        return QTextFrameFormat::BorderStyle_Solid;
    case rtf::BorderStyle::Double:
        return QTextFrameFormat::BorderStyle_Double;
    case rtf::BorderStyle::Dotted:
        return QTextFrameFormat::BorderStyle_Dotted;
    case rtf::BorderStyle::Dashed:
        return QTextFrameFormat::BorderStyle_Dashed;
    }
    return QTextFrameFormat::BorderStyle_Solid;
}

// Qt styles the model has no counterpart for become Single, so the border is kept even if its
// pattern is not.
rtf::BorderStyle modelStyle(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Double:
        return rtf::BorderStyle::Double;
    case QTextFrameFormat::BorderStyle_Dotted:
        return rtf::BorderStyle::Dotted;
    case QTextFrameFormat::BorderStyle_Dashed:
        return rtf::BorderStyle::Dashed;
    default:
        return rtf::BorderStyle::Single;
    }
}

// `side` must be one of the four cell border width properties, since the style and brush are found
// by their distance from it. A width of 0 or less writes nothing, which readBorder takes as no
// border.
void setBorder(QTextTableCellFormat& format, QTextFormat::Property side,
               const rtf::CellBorder& border)
{
    if (border.width <= 0)
        return;
    // Each side's width, style and brush are consecutive properties.
    format.setProperty(side, pixelsOfTwips(border.width));
    // Qt lists the four widths, then the four styles, then the four brushes, each in the same
    // order of sides. Adding 4 thus reaches this side's style and adding 8 its brush.
    format.setProperty(side + 4, qtStyle(border.style));
    format.setProperty(side + 8, QBrush(border.color ? toQt(*border.color) : QColor(Qt::black)));
}

rtf::CellBorder readBorder(const QTextTableCellFormat& format, QTextFormat::Property side)
{
    const double width = format.doubleProperty(side);
    const auto style = QTextFrameFormat::BorderStyle(format.intProperty(side + 4));
    // A missing style reads as 0, which is BorderStyle_None, so a width without a style is no
    // border.
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
        return {};
    // A hairline that rounds to 0 twips is raised to 1, since setBorder would drop a width of 0.
    rtf::CellBorder border{std::max(twipsOfPixels(width), 1), modelStyle(style)};
    // Black is left out as the default that setBorder fills in, so an explicit black and no colour
    // read back the same.
    const QBrush brush = format.brushProperty(side + 8);
    if (brush.style() != Qt::NoBrush && brush.color() != QColor(Qt::black))
        border.color = toModel(brush.color());
    return border;
}

QTextTableCellFormat cellFormat(const rtf::TableCell& cell)
{
    QTextTableCellFormat format;
    setBorder(format, QTextFormat::TableCellTopBorder, cell.top);
    setBorder(format, QTextFormat::TableCellLeftBorder, cell.left);
    setBorder(format, QTextFormat::TableCellBottomBorder, cell.bottom);
    setBorder(format, QTextFormat::TableCellRightBorder, cell.right);
    if (cell.background)
        format.setBackground(toQt(*cell.background));
    // Top is left unset, and readCellFormat in turn changes the alignment only for middle and
    // bottom.
    if (cell.alignment != rtf::CellAlignment::Top)
        format.setVerticalAlignment(cell.alignment == rtf::CellAlignment::Center
                                        ? QTextCharFormat::AlignMiddle
                                        : QTextCharFormat::AlignBottom);
    return format;
}

void readCellFormat(const QTextTableCellFormat& format, rtf::TableCell& cell)
{
    cell.top = readBorder(format, QTextFormat::TableCellTopBorder);
    cell.left = readBorder(format, QTextFormat::TableCellLeftBorder);
    cell.bottom = readBorder(format, QTextFormat::TableCellBottomBorder);
    cell.right = readBorder(format, QTextFormat::TableCellRightBorder);
    if (format.background().style() != Qt::NoBrush)
        cell.background = toModel(format.background().color());
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        cell.alignment = rtf::CellAlignment::Center;
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        cell.alignment = rtf::CellAlignment::Bottom;
}

// The right edges of the columns, from the table's width constraints.
std::vector<int> columnEdges(const QTextTable& table, int leftEdge)
{
    // Widths are resolved in two passes: fixed and percentage columns first, then the rest of the
    // default width is shared equally among the others. With one fixed column of 3000 twips and
    // two open ones, each open one gets (9638 - 3000) / 2 = 3319, and from a left edge of 0 the
    // edges are 3000, 6319 and 9638.
    const int columns = table.columns();
    const QList<QTextLength> lengths = table.format().columnWidthConstraints();
    std::vector<int> widths(std::size_t(columns), 0);
    int fixed = 0;
    int variable = 0;
    for (int c = 0; c < columns; ++c) {
        // The constraint list may be shorter than the table; a column past its end counts as
        // variable.
        const QTextLength length = c < lengths.size() ? lengths[c] : QTextLength();
        if (length.type() == QTextLength::FixedLength)
            widths[std::size_t(c)] = twipsOfPixels(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[std::size_t(c)] =
                int(std::lround(length.rawValue() * DefaultTableWidthTwips / 100));
        else
            ++variable;
        fixed += widths[std::size_t(c)];
    }
    // Never negative, even when the fixed columns already exceed the default width; the open
    // columns then fall back to the minimum below.
    const int share = variable > 0 ? std::max(DefaultTableWidthTwips - fixed, 0) / variable : 0;
    std::vector<int> edges;
    int edge = leftEdge;
    for (const int width : widths) {
        // No column narrower than a character or two.
        edge += std::max(width > 0 ? width : share, 200);
        edges.push_back(edge);
    }
    return edges;
}

} // namespace

// Keeps a reference to `rows`, so the vector must outlive the grid and stay unchanged: insert()
// reads the rows' formats again. Rows and spans inside the grid count from `first`.
TableGrid::TableGrid(const std::vector<rtf::TableRow>& rows, int first, int count)
    : rows_(rows), first_(first)
{
    for (int r = first; r < first + count; ++r) {
        edges_.push_back(rows[std::size_t(r)].leftEdge);
        for (const rtf::TableCell& cell : rows[std::size_t(r)].cells)
            edges_.push_back(cell.rightEdge);
    }
    // Sorted, unique edges are what columnOf's binary search needs, and each neighbouring pair
    // bounds one column. Rows with edges 0, 2000, 5000 and 0, 3000, 5000 give 0, 2000, 3000, 5000,
    // thus three columns. The first row's second cell then spans columns 1 and 2, and the second
    // row's first cell spans 0 and 1.
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    // Rows whose edges all differ would make a grid of slivers: past the
    // cells a row may hold, cells simply stand side by side.
    const bool byIndex = edges_.size() > std::size_t(rtf::MaxTableCells) + 1;
    if (byIndex) {
        edges_.clear();
        // The row with the most cells lends its widths to the whole table, so each cell index of
        // any row has a column. On a tie the earliest row wins.
        int widest = first;
        for (int r = first; r < first + count; ++r) {
            if (rows[std::size_t(r)].cells.size() > rows[std::size_t(widest)].cells.size())
                widest = r;
        }
        edges_.push_back(rows[std::size_t(widest)].leftEdge);
        for (const rtf::TableCell& cell : rows[std::size_t(widest)].cells)
            edges_.push_back(cell.rightEdge);
    }
    // At least one column must exist, or the clamps at the end would have an empty range; this one
    // is an inch wide.
    if (edges_.size() < 2)
        edges_ = {0, 1440};
    const auto columnOf = [this](int edge) {
        return int(std::lower_bound(edges_.begin(), edges_.end(), edge) - edges_.begin());
    };
    for (int r = first; r < first + count; ++r) {
        const rtf::TableRow& row = rows[std::size_t(r)];
        std::vector<Span>& spans = spans_.emplace_back();
        int left = row.leftEdge;
        // Index of the last cell in this row that is not covered, which a horizontal continuation
        // extends. It is -1 until there is one, and a continuation before that is not merged
        // sideways.
        int owner = -1;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const rtf::TableCell& cell = row.cells[i];
            Span span;
            if (byIndex) {
                span.column = int(i);
            } else {
                span.column = columnOf(left);
                // A cell whose right edge does not lie beyond its left one still gets one column.
                span.columns = std::max(columnOf(cell.rightEdge) - span.column, 1);
            }
            left = cell.rightEdge;
            if (cell.horizontalMerge == rtf::CellMerge::Continue && owner >= 0) {
                Span& first = spans[std::size_t(owner)];
                // The first cell grows to the end of this one: starting at column 1, with this
                // cell at 2 and 2 wide, it becomes 2 + 2 - 1 = 3 columns wide.
                first.columns = span.column + span.columns - first.column;
                span.column = first.column;
                span.covered = true;
                span.rootRow = int(spans_.size()) - 1;
                span.rootCell = owner;
            } else if (cell.verticalMerge == rtf::CellMerge::Continue && spans_.size() > 1) {
                // Under the cell above it, or under the one that cell continues.
                const auto& above = spans_[spans_.size() - 2];
                const auto it = std::find_if(above.begin(), above.end(), [&](const Span& s) {
                    return s.column == span.column;
                });
                // With no cell starting at the same column in the row above, the continuation has
                // nothing to join and stays a cell of its own.
                if (it != above.end()) {
                    span.covered = true;
                    // Pointing at the top cell directly, not at the covered one between, lets a
                    // merge of any height extend a single root. Its height is recounted each time:
                    // root in row 0, current row 2, so rows = 3 - 0 = 3.
                    span.rootRow = it->covered ? it->rootRow : int(spans_.size()) - 2;
                    span.rootCell = it->covered ? it->rootCell : int(it - above.begin());
                    Span& root = spans_[std::size_t(span.rootRow)][std::size_t(span.rootCell)];
                    root.rows = int(spans_.size()) - span.rootRow;
                    span.column = root.column;
                }
            }
            if (!span.covered)
                owner = int(i);
            spans.push_back(span);
        }
    }
    const int columns = int(edges_.size()) - 1;
    // Keeps spans inside the grid. With edges 0 and 500, a zero-width cell at 500 would start at
    // column 1 of a one-column table; it is moved to column 0.
    for (auto& spans : spans_) {
        for (Span& span : spans) {
            span.column = std::clamp(span.column, 0, columns - 1);
            span.columns = std::clamp(span.columns, 1, columns - span.column);
        }
    }
}

// `row` must be a row of this grid, but a cell index out of range is answered with the nearest
// cell, and a row without cells with column 0. A covered cell gives its own row and the column of
// the cell merged over it.
TableGrid::Place TableGrid::place(int row, int cell) const
{
    const auto& spans = spans_[std::size_t(row)];
    if (spans.empty())
        return {row, 0, false};
    const Span& span = spans[std::size_t(std::clamp(cell, 0, int(spans.size()) - 1))];
    return {row, span.column, span.covered};
}

QTextTable* TableGrid::insert(QTextCursor& cursor) const
{
    const rtf::TableRow& firstRow = rows_[std::size_t(first_)];
    QTextTableFormat format;
    QList<QTextLength> widths;
    for (std::size_t c = 1; c < edges_.size(); ++c)
        widths.append(
            QTextLength(QTextLength::FixedLength, pixelsOfTwips(edges_[c] - edges_[c - 1])));
    format.setColumnWidthConstraints(widths);
    format.setAlignment(firstRow.alignment == rtf::Alignment::Center  ? Qt::AlignHCenter
                        : firstRow.alignment == rtf::Alignment::Right ? Qt::AlignRight
                                                                      : Qt::AlignLeft);
    // The table draws no border of its own, as borders are set cell by cell.
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(pixelsOfTwips(firstRow.cellGap));
    // The margin cannot carry a negative edge, so the exact value goes into the property: an edge
    // of -108 gives a margin of 0, and readTable still finds -108.
    format.setLeftMargin(pixelsOfTwips(std::max(firstRow.leftEdge, 0)));
    format.setProperty(TableLeftEdgeProperty, firstRow.leftEdge);
    format.setProperty(TableCellGapProperty, firstRow.cellGap);
    QTextTable* table = cursor.insertTable(int(spans_.size()), int(widths.size()), format);
    for (int r = 0; r < int(spans_.size()); ++r) {
        const auto& spans = spans_[std::size_t(r)];
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const Span& span = spans[i];
            // The cell merged over this one already takes its place in the table; formatting here
            // would overwrite that cell's format.
            if (span.covered)
                continue;
            if (span.rows > 1 || span.columns > 1)
                table->mergeCells(r, span.column, span.rows, span.columns);
            // Fetched after the merge, so that the format goes to the merged cell. Grid
            // coordinates do not shift when cells merge.
            QTextTableCell cell = table->cellAt(r, span.column);
            cell.setFormat(cellFormat(rows_[std::size_t(first_ + r)].cells[i]));
        }
    }
    return table;
}

std::vector<ReadRow> readTable(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    // A table that insert() did not make has no such properties, so its margin and padding are
    // converted instead.
    const int leftEdge = format.hasProperty(TableLeftEdgeProperty)
                             ? format.intProperty(TableLeftEdgeProperty)
                             : twipsOfPixels(format.leftMargin());
    const int gap = format.hasProperty(TableCellGapProperty)
                        ? format.intProperty(TableCellGapProperty)
                        : twipsOfPixels(format.cellPadding());
    const std::vector<int> edges = columnEdges(table, leftEdge);
    std::vector<ReadRow> rows;
    for (int r = 0; r < table.rows(); ++r) {
        ReadRow& read = rows.emplace_back();
        read.row.leftEdge = leftEdge;
        read.row.cellGap = gap;
        read.row.alignment = format.alignment() & Qt::AlignHCenter ? rtf::Alignment::Center
                             : format.alignment() & Qt::AlignRight ? rtf::Alignment::Right
                                                                   : rtf::Alignment::Left;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt() returns the same merged cell for each column it spans; only its first
            // column yields a model cell.
            if (!cell.isValid() || cell.column() != c)
                continue;
            rtf::TableCell& model = read.row.cells.emplace_back();
            // A cell at column 1 spanning 2 ends at edges[2]. The edge is the far side of its last
            // column.
            model.rightEdge =
                edges[std::size_t(std::min(c + cell.columnSpan(), table.columns()) - 1)];
            // In the lower rows of a vertical merge, cellAt() gives the cell that began higher up.
            // It is listed again as a continuation, with the same borders and background, so each
            // row still names all its edges.
            const bool covered = cell.row() != r;
            if (covered)
                model.verticalMerge = rtf::CellMerge::Continue;
            else if (cell.rowSpan() > 1)
                model.verticalMerge = rtf::CellMerge::First;
            readCellFormat(cell.format().toTableCellFormat(), model);
            // Both lists grow together with row.cells, so one index serves all three.
            read.cells.push_back(cell);
            read.covered.push_back(covered);
        }
    }
    return rows;
}

} // namespace velmor::bridge
