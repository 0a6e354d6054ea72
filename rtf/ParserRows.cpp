#include "Parser.h"

#include <algorithm>

namespace velmor::rtf::detail {

namespace {

// A cell narrower than this is damage (or a \cellx out of order).
constexpr int MinCellWidth = 20;
// The width of a cell the row does not define: an inch, as Word gives a new one.
constexpr int UndefinedCellWidth = 1440;
// A border style without \brdrw: Word's thinnest ordinary line.
constexpr int DefaultBorderWidth = 10;
constexpr int MaxBorderWidth = 255;

int clampTwips(std::int32_t twips)
{
    return std::clamp(twips, -MaxLengthTwips, MaxLengthTwips);
}

// \clshdng: the pattern colour over the background, in hundredths of a percent.
Color shade(Color pattern, Color background, int shading)
{
    const auto mix = [shading](std::uint8_t over, std::uint8_t under) {
        return std::uint8_t((over * shading + under * (10000 - shading)) / 10000);
    };
    return {mix(pattern.red, background.red), mix(pattern.green, background.green),
            mix(pattern.blue, background.blue)};
}

} // namespace

// Row and cell definitions: they describe the row whose \row comes next, and
// stay in force for the rows after it until a \trowd.
void Parser::rowWord(const ControlWord& word, std::int32_t param)
{
    switch (word.id) {
    case WordId::InTable:
        state().inTable = true;
        return;
    case WordId::TableNesting:
        state().inTable = param > 0;
        return;
    case WordId::NestCell:
        // A nested table is flattened: its cells become tab-separated text
        // in the cell around it, each of its rows a paragraph there.
        ++pendingCellTabs_;
        return;
    default:
        break;
    }
    if (state().nestedRowProperties)
        return;
    TableCell& cell = cellDefinition_;
    switch (word.id) {
    case WordId::RowDefaults:
        rowDefinition_ = {};
        cell = {};
        borderTarget_ = nullptr;
        cellBackground_ = cellPattern_ = cellShading_ = 0;
        break;
    case WordId::RowLeftEdge:
        rowDefinition_.leftEdge = clampTwips(param);
        break;
    case WordId::RowAlignLeft:
        rowDefinition_.alignment = Alignment::Left;
        break;
    case WordId::RowAlignCenter:
        rowDefinition_.alignment = Alignment::Center;
        break;
    case WordId::RowAlignRight:
        rowDefinition_.alignment = Alignment::Right;
        break;
    case WordId::CellAlignTop:
        cell.alignment = CellAlignment::Top;
        break;
    case WordId::CellAlignCenter:
        cell.alignment = CellAlignment::Center;
        break;
    case WordId::CellAlignBottom:
        cell.alignment = CellAlignment::Bottom;
        break;
    case WordId::RowCellGap:
        rowDefinition_.cellGap = std::clamp(param, 0, MaxLengthTwips);
        break;
    case WordId::CellMergeFirst:
        cell.horizontalMerge = CellMerge::First;
        break;
    case WordId::CellMergeContinue:
        cell.horizontalMerge = CellMerge::Continue;
        break;
    case WordId::CellVerticalMergeFirst:
        cell.verticalMerge = CellMerge::First;
        break;
    case WordId::CellVerticalMergeContinue:
        cell.verticalMerge = CellMerge::Continue;
        break;
    case WordId::CellBorderTop:
        borderTarget_ = &cell.top;
        break;
    case WordId::CellBorderLeft:
        borderTarget_ = &cell.left;
        break;
    case WordId::CellBorderBottom:
        borderTarget_ = &cell.bottom;
        break;
    case WordId::CellBorderRight:
        borderTarget_ = &cell.right;
        break;
    case WordId::BorderLine:
        if (borderTarget_ == nullptr)
            break;
        if (borderTarget_->width == 0)
            borderTarget_->width = DefaultBorderWidth;
        borderTarget_->style = word.name == "brdrdb"     ? BorderStyle::Double
                               : word.name == "brdrdot"  ? BorderStyle::Dotted
                               : word.name == "brdrdash" ? BorderStyle::Dashed
                                                         : BorderStyle::Single;
        break;
    case WordId::BorderNone:
        if (borderTarget_ != nullptr)
            *borderTarget_ = {};
        borderTarget_ = nullptr;
        break;
    case WordId::BorderWidth:
        if (borderTarget_ != nullptr)
            borderTarget_->width = std::clamp(param, 1, MaxBorderWidth);
        break;
    case WordId::BorderColor:
        if (borderTarget_ != nullptr)
            borderTarget_->color = color(param);
        break;
    case WordId::CellBackground:
        cellBackground_ = std::max(param, 0);
        break;
    case WordId::CellPattern:
        cellPattern_ = std::max(param, 0);
        break;
    case WordId::CellShading:
        cellShading_ = std::clamp(param, 0, 10000);
        break;
    case WordId::CellRightEdge:
        cell.rightEdge = clampTwips(param);
        if (cellShading_ > 0)
            cell.background =
                shade(color(cellPattern_).value_or(Color{}),
                      color(cellBackground_).value_or(Color{255, 255, 255}), cellShading_);
        else if (cellBackground_ > 0)
            cell.background = color(cellBackground_);
        if (rowDefinition_.cells.size() < std::size_t(MaxTableCells))
            rowDefinition_.cells.push_back(cell);
        cell = {};
        borderTarget_ = nullptr;
        cellBackground_ = cellPattern_ = cellShading_ = 0;
        break;
    default:
        break;
    }
}

// A paragraph ended by \par is in a cell when it says so (\intbl), and when
// the row it is in has begun: some writers leave \intbl out.
bool Parser::inTableCell() const
{
    return rowOpen_ || currentCell_ > 0 || (!stack_.empty() && stack_.back().inTable);
}

void Parser::placeInCell(ParagraphFormat& format)
{
    format.tableRow = rowsDelivered_ + 1;
    format.tableCell = currentCell_;
    rowOpen_ = true;
    rowCells_ = std::max(rowCells_, currentCell_ + 1);
}

// \cell ends a paragraph even when it is empty: an empty cell is one.
void Parser::endCell()
{
    rowOpen_ = true;
    endParagraph();
    sink_.endCell();
    // Past the last cell a row may hold, the text goes on in that cell.
    if (currentCell_ < MaxTableCells - 1)
        ++currentCell_;
}

void Parser::endRow()
{
    flushBytes();
    // Text after the last \cell (a writer that forgot it) is a cell of its own.
    if (paragraphHasContent_ || !runText_.empty() || !labelText_.empty())
        endCell();
    closeRow();
}

// The row as its paragraphs use it: one cell for each they named, the
// undefined ones an inch wide, the edges in order.
void Parser::closeRow()
{
    if (!rowOpen_)
        return;
    TableRow row = rowDefinition_;
    row.cells.resize(std::size_t(rowCells_));
    int edge = row.leftEdge;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        TableCell& cell = row.cells[i];
        if (i >= rowDefinition_.cells.size())
            cell.rightEdge = edge + UndefinedCellWidth;
        cell.rightEdge = std::max(cell.rightEdge, edge + MinCellWidth);
        edge = cell.rightEdge;
    }
    sink_.endRow(row);
    ++rowsDelivered_;
    rowOpen_ = false;
    currentCell_ = 0;
    rowCells_ = 0;
}

} // namespace velmor::rtf::detail
