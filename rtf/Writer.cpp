/*
 * Turns a Document into one RTF string. Building Tables first gathers the fonts and colours in
 * use, because the header lists them and the body then refers to them by number. After the header
 * come the paragraphs in order: neighbours that name the same table row are written together as a
 * row, the others one at a time. Each paragraph begins with \pard and each run with \plain, so a
 * format states just what differs from the defaults and nothing carries over. The helpers append
 * to one shared string, so the order of calls is the order of the output.
 */
#include "Writer.h"

#include "Cp1251.h"
#include "Fields.h"
#include "ListLabels.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace velmor::rtf {

namespace {

constexpr std::u16string_view FallbackFontName = u"Times New Roman";

// The place of the first equal item, or items.size() when there is none, which callers compare
// with the size to detect absence. The search is linear, so its cost grows with the number of
// distinct items.
template <typename T> int indexOf(const std::vector<T>& items, const T& item)
{
    return int(std::find(items.begin(), items.end(), item) - items.begin());
}

void appendNumber(std::string& out, long value)
{
    out += std::to_string(value);
}

// Two lower-case digits, padded with a zero: 10 gives \'0a. The mask keeps the value to one byte,
// so the escape is four characters long and fits the buffer.
void appendHexByte(std::string& out, int byte)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\'%02x", byte & 0xFF);
    out += escape;
}

// One character of text, escaped. `inFontTable` keeps `;`, which ends a font
// name there, out of the name's bytes.
void appendChar(std::string& out, char16_t ch, bool inFontTable)
{
    switch (ch) {
    case u'\\':
    case u'{':
    case u'}':
        out += '\\';
        out += char(ch);
        return;
    case u'\t':
        // The space ends the control word and is not text. Without it a letter that follows would
        // join the word: a tab before "le" would read as \table.
        out += "\\tab ";
        return;
    case LineSeparator:
        out += "\\line ";
        return;
    case u'\u00A0':
        out += "\\~";
        return;
    case u';':
        if (inFontTable) {
            appendHexByte(out, ';');
            return;
        }
        break;
    // NUL is dropped; no escape is written for it.
    case 0:
        return;
    default:
        break;
    }
    if (ch >= 0x20 && ch < 0x7F) {
        out += char(ch);
        return;
    }
    // Control characters: \'hh reads back as exactly that character.
    if (ch < 0x80) {
        appendHexByte(out, ch);
        return;
    }
    // Every reader that knows \u takes it; the Windows-1251 byte after it is for
    // those that do not (pandoc, unrtf), so they still show Cyrillic. Surrogates
    // go out one by one, as two \u, as the format wants them.
    out += "\\u";
    appendNumber(out, static_cast<std::int16_t>(ch));
    if (const int byte = cp1251::fromUnicode(ch); byte >= 0)
        appendHexByte(out, byte);
    else
        out += '?';
}

void appendText(std::string& out, std::u16string_view text, bool inFontTable = false)
{
    for (const char16_t ch : text)
        appendChar(out, ch, inFontTable);
}

bool startsWithAny(std::u16string_view name, std::initializer_list<std::u16string_view> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](std::u16string_view prefix) { return name.starts_with(prefix); });
}

// The family a recipient falls back on when it lacks the font itself.
const char* familyWord(std::u16string_view name)
{
    // The tests go in order of priority: a name with both Sans and Mono in it must be caught here,
    // before the test for Sans.
    if (name.find(u"Mono") != name.npos ||
        startsWithAny(name, {u"Courier", u"Consolas", u"Lucida Console", u"Menlo"}))
        return "\\fmodern";
    // Names with Sans Serif in them are kept out here, so that they reach \fswiss below.
    if (name.find(u"Serif") != name.npos && name.find(u"Sans") == name.npos)
        return "\\froman";
    if (startsWithAny(name, {u"Times", u"Georgia", u"Cambria", u"Garamond", u"Book Antiqua",
                             u"Palatino", u"Century"}))
        return "\\froman";
    if (name.find(u"Sans") != name.npos ||
        startsWithAny(name, {u"Arial", u"Helvetica", u"Verdana", u"Tahoma", u"Calibri", u"Segoe",
                             u"Trebuchet", u"Ubuntu", u"Cantarell", u"Open Sans"}))
        return "\\fswiss";
    return "\\fnil";
}

// Numbers the fonts and colours of a document in order of first use. The constructor does all the
// gathering and the rest only reads, so a number written in the body matches its place in the
// header. It keeps a reference to the document's pictures, so the document must outlive it.
class Tables
{
public:
    explicit Tables(const Document& document) : pictures_(document.pictures)
    {
        for (const auto& paragraph : document.paragraphs) {
            for (const auto& run : paragraph.runs) {
                if (!run.format.fontName.empty() &&
                    indexOf(fonts_, run.format.fontName) == int(fonts_.size()))
                    fonts_.push_back(run.format.fontName);
                addColor(run.format.color);
                addColor(run.format.background);
            }
        }
        for (const TableRow& row : document.tableRows) {
            for (const TableCell& cell : row.cells) {
                for (const CellBorder* border : {&cell.top, &cell.left, &cell.bottom, &cell.right})
                    addColor(border->color);
                addColor(cell.background);
            }
        }
        // Font 0 has to exist: \deff0 names it, and font() gives it for an empty name.
        if (fonts_.empty())
            fonts_.emplace_back(FallbackFontName);
    }

    // Other names must come from the document the tables were built from; an unknown one would
    // give a number just past the end of the table.
    int font(const std::u16string& name) const { return name.empty() ? 0 : indexOf(fonts_, name); }
    // 0 is the default colour; the table's entries start at 1.
    int color(const std::optional<Color>& color) const
    {
        return color ? indexOf(colors_, *color) + 1 : 0;
    }

    void write(std::string& out) const
    {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f";
            appendNumber(out, long(i));
            out += familyWord(fonts_[i]);
            // The space ends the number, which a font name starting with a digit would otherwise
            // lengthen.
            out += "\\fcharset204 ";
            appendText(out, fonts_[i], true);
            out += ";}";
        }
        // The bare semicolon is the empty entry 0, which moves the first gathered colour to number
        // 1.
        out += "}\r\n{\\colortbl ;";
        for (const Color& color : colors_) {
            out += "\\red";
            appendNumber(out, color.red);
            out += "\\green";
            appendNumber(out, color.green);
            out += "\\blue";
            appendNumber(out, color.blue);
            out += ';';
        }
        out += "}\r\n";
    }

    // The picture a run shows, or nullptr.
    const Picture* picture(int index) const
    {
        // Pictures count from 1. Zero and negative indexes are turned away before the cast, which
        // would make a negative one huge.
        return index > 0 && std::size_t(index) <= pictures_.size()
                   ? &pictures_[std::size_t(index - 1)]
                   : nullptr;
    }

private:
    void addColor(const std::optional<Color>& color)
    {
        if (color && indexOf(colors_, *color) == int(colors_.size()))
            colors_.push_back(*color);
    }

    std::vector<std::u16string> fonts_;
    std::vector<Color> colors_;
    const std::vector<Picture>& pictures_;
};

// Left needs no word, since the \pard before it has already set it.
const char* alignmentWord(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return "";
    case Alignment::Right:
        return "\\qr";
    case Alignment::Center:
        return "\\qc";
    case Alignment::Justify:
        return "\\qj";
    }
    return "";
}

const char* underlineWord(UnderlineStyle style)
{
    switch (style) {
    case UnderlineStyle::Single:
        return "\\ul";
    case UnderlineStyle::Dotted:
        return "\\uld";
    case UnderlineStyle::Dash:
        return "\\uldash";
    case UnderlineStyle::DashDot:
        return "\\uldashd";
    case UnderlineStyle::DashDotDot:
        return "\\uldashdd";
    case UnderlineStyle::Wave:
        return "\\ulwave";
    }
    return "\\ul";
}

// Left needs no word: a \tx with no kind before it is a left tab.
const char* tabKindWord(TabKind kind)
{
    switch (kind) {
    case TabKind::Left:
        return "";
    case TabKind::Right:
        return "\\tqr";
    case TabKind::Center:
        return "\\tqc";
    case TabKind::Decimal:
        return "\\tqdec";
    }
    return "";
}

// No space follows the number, so the caller must go on with a backslash, a brace, a line break or
// a space, not with text.
void appendWord(std::string& out, const char* word, int value)
{
    out += word;
    appendNumber(out, value);
}

// For a zero it leaves the value that \pard, \plain or \trowd has reset; for a picture it leaves
// the size out.
void appendNonZero(std::string& out, const char* word, int value)
{
    if (value != 0)
        appendWord(out, word, value);
}

// These are the RTF format's own codes for \levelnfc, so a new kind of numbering needs its code
// from there and not its enumerator's value.
int levelFormatNumber(ListNumbering numbering)
{
    switch (numbering) {
    case ListNumbering::Bullet:
        return 23;
    case ListNumbering::Decimal:
        return 0;
    case ListNumbering::UpperRoman:
        return 1;
    case ListNumbering::LowerRoman:
        return 2;
    case ListNumbering::UpperLetter:
        return 3;
    case ListNumbering::LowerLetter:
        return 4;
    }
    return 0;
}

// The list table and its overrides: list N is \listid N and \ls N.
void writeLists(std::string& out, const std::vector<List>& lists)
{
    if (lists.empty())
        return;
    out += "{\\*\\listtable";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        out += "\r\n{\\list\\listtemplateid";
        appendNumber(out, long(i + 1));
        for (std::size_t level = 0; level < lists[i].levels.size(); ++level) {
            const ListLevel& format = lists[i].levels[level];
            const bool bullet = format.numbering == ListNumbering::Bullet;
            appendWord(out, "{\\listlevel\\levelnfc", levelFormatNumber(format.numbering));
            appendWord(out, "\\levelnfcn", levelFormatNumber(format.numbering));
            appendWord(out, "\\leveljc0\\levelfollow0\\levelstartat", format.start);
            // \leveltext opens with its length in characters: the prefix, one place for the
            // number, and the suffix. An empty prefix and the suffix "." at level 0 give 2, so the
            // text is \'02\'00. and \levelnumbers holds \'01. A bullet has its prefix alone.
            const std::size_t length =
                format.prefix.size() + (bullet ? 0 : 1 + format.suffix.size());
            out += "{\\leveltext";
            // The length has a single byte to go in, hence the limit of 255.
            appendHexByte(out, int(std::min<std::size_t>(length, 255)));
            appendText(out, format.prefix);
            if (!bullet) {
                // A placeholder and not a character: a reader puts the current number of this
                // level in its place.
                appendHexByte(out, int(level));
                appendText(out, format.suffix);
            }
            out += ";}{\\levelnumbers";
            // The placeholder's position, counted from 1 after the length byte: the prefix "("
            // gives 2.
            if (!bullet)
                appendHexByte(out, int(format.prefix.size() + 1));
            out += ";}";
            // Each level is indented by another 720 twips, half an inch: 720, 1440, 2160. The
            // first line starts 360 twips to the left of that.
            appendWord(out, "\\fi-360\\li", int(720 * (level + 1)));
            out += '}';
        }
        appendWord(out, "\\listid", int(i + 1));
        out += '}';
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // A paragraph's \ls names an override, which leads to the list through \listid. Both are
        // the index plus 1, so a paragraph's list number can be written unchanged.
        appendWord(out, "{\\listoverride\\listid", int(i + 1));
        appendWord(out, "\\listoverridecount0\\ls", int(i + 1));
        out += '}';
    }
    out += "}\r\n";
}

void writeParagraphFormat(std::string& out, const ParagraphFormat& format)
{
    // Clears what the paragraph before has set, so it must come before the other words.
    out += "\\pard";
    out += alignmentWord(format.alignment);
    appendNonZero(out, "\\li", format.leftIndent);
    appendNonZero(out, "\\ri", format.rightIndent);
    appendNonZero(out, "\\fi", format.firstLineIndent);
    appendNonZero(out, "\\sb", format.spaceBefore);
    appendNonZero(out, "\\sa", format.spaceAfter);
    if (format.lineSpacing != 0) {
        // \slmult says how to read the \sl before it, so the two are written or left out together.
        appendWord(out, "\\sl", format.lineSpacing);
        appendWord(out, "\\slmult", format.lineSpacingMultiple ? 1 : 0);
    }
    for (const TabStop& tab : format.tabs) {
        // The kind applies to the next \tx, so it has to come first.
        out += tabKindWord(tab.kind);
        appendWord(out, "\\tx", tab.position);
    }
    if (format.pageBreakBefore)
        out += "\\pagebb";
    if (format.list > 0) {
        // Written as \ls only where the document holds the list.
        appendWord(out, "\\ls", format.list);
        appendWord(out, "\\ilvl", format.listLevel);
    }
}

// For readers without lists, the label as text; ours drops it again.
void writeListLabel(std::string& out, const std::u16string& label, const Tables& tables)
{
    out += "{\\listtext\\pard\\plain\\f";
    appendNumber(out, tables.font({}));
    out += ' ';
    appendText(out, label);
    out += "\\tab}";
}

void appendPicture(std::string& out, const Picture& picture)
{
    out += picture.format == PictureFormat::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
    appendNonZero(out, "\\picwgoal", picture.widthTwips);
    appendNonZero(out, "\\pichgoal", picture.heightTwips);
    static constexpr char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < picture.bytes.size(); ++i) {
        // A line holds 64 bytes, that is 128 digits. The break before byte 0 is needed too: it
        // ends the last control word, which would otherwise take the first digits as part of its
        // number.
        if (i % 64 == 0)
            out += "\r\n";
        // Unsigned before the shift, so that both indexes stay within 0 to 15: 0xA7 gives "a" and
        // "7".
        const auto byte = std::uint8_t(picture.bytes[i]);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    out += '}';
}

void writeRunFormatAndText(std::string& out, const Run& run, const Tables& tables);

void writeRun(std::string& out, const Run& run, const Tables& tables)
{
    // LibreOffice loses the text after a \super or \sub that no group closes.
    const bool grouped = run.format.position != VerticalPosition::Normal;
    if (grouped)
        out += '{';
    writeRunFormatAndText(out, run, tables);
    if (grouped)
        out += '}';
}

void writeRunFormatAndText(std::string& out, const Run& run, const Tables& tables)
{
    const CharFormat& format = run.format;
    // Resets the character format, so below only the properties that are on need a word.
    out += "\\plain\\f";
    appendNumber(out, tables.font(format.fontName));
    out += "\\fs";
    // A size of zero or less goes out as 1, the smallest whole number of half points.
    appendNumber(out, std::max(format.sizeHalfPoints, 1));
    if (format.bold)
        out += "\\b";
    if (format.italic)
        out += "\\i";
    if (format.underline)
        out += underlineWord(format.underlineStyle);
    if (format.strike)
        out += "\\strike";
    if (format.position == VerticalPosition::Superscript)
        out += "\\super";
    else if (format.position == VerticalPosition::Subscript)
        out += "\\sub";
    if (format.allCaps)
        out += "\\caps";
    if (format.smallCaps)
        out += "\\scaps";
    if (format.hidden)
        out += "\\v";
    appendNonZero(out, "\\cf", tables.color(format.color));
    appendNonZero(out, "\\chcbpat", tables.color(format.background));
    // Ends the last control word whatever it was: without the space, \fs24 before the text "5"
    // would read as \fs245.
    out += ' ';
    // A run with a valid picture writes it once for each PictureCharacter and leaves its other
    // characters out. When the index names no picture, the run goes out as ordinary text.
    if (const Picture* picture = tables.picture(format.picture)) {
        for (const char16_t ch : run.text) {
            if (ch == PictureCharacter)
                appendPicture(out, *picture);
        }
        return;
    }
    appendText(out, run.text);
}

// Neighbouring runs of one link go into one field, so that the link stays one
// piece however its text is formatted.
void writeRuns(std::string& out, const std::vector<Run>& runs, const Tables& tables)
{
    // Points into the runs, which do not change during the loop; nullptr means that no field is
    // open.
    const std::u16string* openLink = nullptr;
    for (const Run& run : runs) {
        // Skipped before the links are compared, so an empty run between two runs of one link does
        // not split the field.
        if (run.text.empty())
            continue;
        // A run without a link has an empty one, which differs too and closes the field. Runs with
        // the links A, A, B give one field of two runs and one of a single run.
        if (openLink != nullptr && *openLink != run.format.link) {
            out += "}}";
            openLink = nullptr;
        }
        if (openLink == nullptr && !run.format.link.empty()) {
            openLink = &run.format.link;
            out += "{\\field{\\*\\fldinst ";
            // The instruction is escaped like text, so a backslash in it comes out doubled and is
            // not read as a control word.
            appendText(out, hyperlinkInstruction(run.format.link));
            out += "}{\\fldrslt ";
        }
        writeRun(out, run, tables);
    }
    // A link that lasts to the end of the paragraph still has \fldrslt and \field open; left so,
    // they would take in the paragraph mark and what follows.
    if (openLink != nullptr)
        out += "}}";
}

// The caller passes both words, because vertical and horizontal merging use different ones.
const char* mergeWord(CellMerge merge, const char* first, const char* next)
{
    switch (merge) {
    case CellMerge::None:
        return "";
    case CellMerge::First:
        return first;
    case CellMerge::Continue:
        return next;
    }
    return "";
}

void writeCellBorder(std::string& out, const char* side, const CellBorder& border,
                     const Tables& tables)
{
    // Without a width there is no border, and the side is not mentioned at all.
    if (border.width <= 0)
        return;
    // The side comes first, since the border words after it describe the side named last.
    out += side;
    switch (border.style) {
    case BorderStyle::Single:
        out += "\\brdrs";
        break;
    case BorderStyle::Double:
        out += "\\brdrdb";
        break;
    case BorderStyle::Dotted:
        out += "\\brdrdot";
        break;
    case BorderStyle::Dashed:
        out += "\\brdrdash";
        break;
    }
    appendWord(out, "\\brdrw", border.width);
    appendNonZero(out, "\\brdrcf", tables.color(border.color));
}

// \trowd and the cells' definitions, as both Word and LibreOffice read them.
void writeRowDefinition(std::string& out, const TableRow& row, const Tables& tables)
{
    // \trowd clears the definition of the row before, which is what allows zero and default values
    // to be left out below.
    appendWord(out, "\\trowd\\trgaph", row.cellGap);
    out += row.alignment == Alignment::Center  ? "\\trqc"
           : row.alignment == Alignment::Right ? "\\trqr"
                                               : "";
    appendNonZero(out, "\\trleft", row.leftEdge);
    for (const TableCell& cell : row.cells) {
        out += "\r\n";
        out += mergeWord(cell.verticalMerge, "\\clvmgf", "\\clvmrg");
        out += mergeWord(cell.horizontalMerge, "\\clmgf", "\\clmrg");
        writeCellBorder(out, "\\clbrdrt", cell.top, tables);
        writeCellBorder(out, "\\clbrdrl", cell.left, tables);
        writeCellBorder(out, "\\clbrdrb", cell.bottom, tables);
        writeCellBorder(out, "\\clbrdrr", cell.right, tables);
        appendNonZero(out, "\\clcbpat", tables.color(cell.background));
        out += cell.alignment == CellAlignment::Center   ? "\\clvertalc"
               : cell.alignment == CellAlignment::Bottom ? "\\clvertalb"
                                                         : "";
        // \cellx ends the definition of the cell, so whatever describes the cell must stand before
        // it. Its value is the right edge, not a width.
        appendWord(out, "\\cellx", cell.rightEdge);
    }
    out += "\r\n";
}

// The row a run of paragraphs names, with a cell for each paragraph's cell
// even where the row's definition lacks it.
TableRow rowFor(const Document& document, std::size_t begin, std::size_t end)
{
    // A copy, since cells may be added to it. Rows count from 1; the caller must pass a range that
    // is not empty and whose tableRow names an existing row.
    TableRow row = document.tableRows[std::size_t(document.paragraphs[begin].tableRow - 1)];
    int cells = 1;
    // Cells count from 0, so a paragraph in cell 2 asks for 3 cells. The limit keeps a huge index
    // from adding cells without end, and a negative one still leaves at least 1.
    for (std::size_t i = begin; i < end; ++i)
        cells = std::max(cells, std::min(document.paragraphs[i].tableCell, MaxTableCells - 1) + 1);
    while (row.cells.size() < std::size_t(cells)) {
        // An added cell is 1440 twips, one inch, wide and stands to the right of the last: a row
        // without cells and with a left edge of 0 gets edges at 1440, 2880 and so on.
        const int edge = row.cells.empty() ? row.leftEdge : row.cells.back().rightEdge;
        row.cells.push_back({.rightEdge = edge + 1440});
    }
    return row;
}

// Writes the body's paragraphs, alone or as table rows. It refers to the caller's string, document
// and tables, which must outlive it. The list labels are worked out once, for the whole document,
// and are looked up by paragraph index, so that index must be the one in the document.
class ParagraphWriter
{
public:
    ParagraphWriter(std::string& out, const Document& document, const Tables& tables)
        : out_(out), document_(document), tables_(tables), labels_(listLabels(document))
    {
    }

    // Paragraph `i` without the mark that ends it; `inTable` adds \intbl.
    void write(std::size_t i, bool inTable)
    {
        // A copy, so that the list can be cleared below without touching the document.
        Paragraph paragraph = document_.paragraphs[i];
        // The cast makes a negative number huge, so it is cleared like one past the end. Otherwise
        // \ls would name an override that the header does not hold.
        if (std::size_t(paragraph.list) > document_.lists.size())
            paragraph.list = 0;
        writeParagraphFormat(out_, paragraph);
        if (inTable)
            out_ += "\\intbl";
        if (paragraph.list > 0)
            writeListLabel(out_, labels_[i], tables_);
        writeRuns(out_, paragraph.runs, tables_);
    }

    // The paragraphs [begin, end) of one row, each cell ended by \cell, the
    // paragraphs inside a cell by \par.
    void writeRow(std::size_t begin, std::size_t end)
    {
        const TableRow row = rowFor(document_, begin, end);
        writeRowDefinition(out_, row, tables_);
        const int last = int(row.cells.size()) - 1;
        int cell = 0;
        bool cellHasParagraph = false;
        // Ends the current cell and moves to the next. A cell without paragraphs gets an empty one
        // with \intbl, so that its \cell belongs to the table.
        const auto endCell = [&] {
            if (!cellHasParagraph)
                out_ += "\\pard\\intbl";
            out_ += "\\cell\r\n";
            ++cell;
            cellHasParagraph = false;
        };
        for (std::size_t i = begin; i < end; ++i) {
            // Cells can only be written forwards, so a paragraph naming an earlier cell stays in
            // the current one: in a row of three, paragraphs for cells 0, 2 and 1 land in 0, 2 and
            // 2. The cell is never past the last here, as std::clamp requires.
            const int target = std::clamp(document_.paragraphs[i].tableCell, cell, last);
            while (cell < target)
                endCell();
            // Written between two paragraphs of a cell and not after the last, whose mark is
            // \cell.
            if (cellHasParagraph)
                out_ += "\\par\r\n";
            write(i, true);
            cellHasParagraph = true;
        }
        // Each \cellx needs its \cell, so the cells left over are closed as well: a row of three
        // with its only paragraph in the first still gets three.
        while (cell <= last)
            endCell();
        out_ += "\\row\r\n";
    }

private:
    std::string& out_;
    const Document& document_;
    const Tables& tables_;
    const std::vector<std::u16string> labels_;
};

} // namespace

std::string writeDocument(const Document& document)
{
    const Tables tables(document);
    std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049";
    tables.write(out);
    writeLists(out, document.lists);
    out += "\\viewkind4\\uc1\r\n";
    ParagraphWriter paragraphs(out, document, tables);
    const auto& all = document.paragraphs;
    for (std::size_t i = 0; i < all.size();) {
        const int row = all[i].tableRow;
        // A paragraph that names no row of the document is written as an ordinary one. The test
        // also keeps the row lookup in rowFor within range.
        if (row <= 0 || std::size_t(row) > document.tableRows.size()) {
            paragraphs.write(i++, false);
            out += "\\par\r\n";
            continue;
        }
        std::size_t end = i + 1;
        // Takes in the neighbours that name the same row: the row numbers 1, 1, 2 give a row of
        // two paragraphs and a row of one.
        while (end < all.size() && all[end].tableRow == row)
            ++end;
        paragraphs.writeRow(i, end);
        i = end;
    }
    out += "}\r\n";
    return out;
}

} // namespace velmor::rtf
