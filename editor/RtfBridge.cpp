#include "RtfBridge.h"

#include "RtfBridgeFormats.h"
#include "RtfBridgeTables.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <map>

namespace velmor {

double listIndentPixels(const QTextDocument& document, int levelIndex)
{
    return document.indentWidth() * (levelIndex + 1);
}

namespace {

// The QTextList of each (list, level) of the model, made at its first item.
class ListMaker
{
public:
    ListMaker(QTextDocument& document, const rtf::Document& model)
        : document_(document), model_(model)
    {
    }

    bool isItem(const rtf::Paragraph& paragraph) const
    {
        return paragraph.list > 0 && std::size_t(paragraph.list) <= model_.lists.size() &&
               !model_.lists[std::size_t(paragraph.list - 1)].levels.empty();
    }

    int level(const rtf::Paragraph& paragraph) const
    {
        const auto& levels = model_.lists[std::size_t(paragraph.list - 1)].levels;
        return std::clamp(paragraph.listLevel, 0, int(levels.size()) - 1);
    }

    double indent(const rtf::Paragraph& paragraph) const
    {
        return isItem(paragraph) ? listIndentPixels(document_, level(paragraph)) : 0.0;
    }

    void add(QTextCursor& cursor, const rtf::Paragraph& paragraph)
    {
        if (!isItem(paragraph))
            return;
        const int levelIndex = level(paragraph);
        // Guarded: while a file loads in parts, the user may delete a list's items.
        QPointer<QTextList>& list = lists_[{paragraph.list, levelIndex}];
        if (list != nullptr) {
            list->add(cursor.block());
            return;
        }
        const auto& levels = model_.lists[std::size_t(paragraph.list - 1)].levels;
        list = cursor.createList(
            bridge::toQt(levels[std::size_t(levelIndex)], levelIndex, paragraph.list));
    }

private:
    QTextDocument& document_;
    const rtf::Document& model_;
    std::map<std::pair<int, int>, QPointer<QTextList>> lists_;
};

// The model's lists as the blocks' QTextLists name them.
class ListReader
{
public:
    explicit ListReader(rtf::Document& model) : lists_(model.lists) {}

    struct Item
    {
        int list = 0;
        int level = 0;
        // The pixels the QTextList indents the block by.
        double indent = 0.0;
    };

    Item read(const QTextDocument& document, const QTextBlock& block)
    {
        const QTextList* list = block.textList();
        if (list == nullptr)
            return {};
        const QTextListFormat format = list->format();
        const int levelIndex = std::clamp(format.indent() - 1, 0, rtf::MaxListLevels - 1);
        const int index =
            lists_.item(list->objectIndex(), format.intProperty(bridge::ListIdProperty), levelIndex,
                        bridge::fromQt(format));
        return {index, levelIndex, listIndentPixels(document, levelIndex)};
    }

private:
    ModelLists lists_;
};

// The picture itself, as a data URL: a copied or pasted fragment carries its
// pictures into another document, where a name of ours would find nothing
// (or another document's picture).
QString pictureName(const rtf::Picture& picture)
{
    const QByteArray bytes(picture.bytes.data(), qsizetype(picture.bytes.size()));
    return QStringLiteral("data:%1;base64,")
               .arg(picture.format == rtf::PictureFormat::Png ? QStringLiteral("image/png")
                                                              : QStringLiteral("image/jpeg")) +
           QString::fromLatin1(bytes.toBase64());
}

// Pictures are document resources holding the file's own bytes, so that
// saving writes back exactly what was read.
QTextImageFormat pictureFormat(QTextDocument& document, const rtf::Document& model,
                               const rtf::Run& run)
{
    const rtf::Picture& picture = model.pictures[std::size_t(run.format.picture - 1)];
    const QString name = pictureName(picture);
    document.addResource(QTextDocument::ImageResource, QUrl(name),
                         QByteArray(picture.bytes.data(), qsizetype(picture.bytes.size())));
    QTextImageFormat format;
    format.merge(bridge::toQt(run.format));
    format.setName(name);
    if (picture.widthTwips > 0)
        format.setWidth(bridge::pixelsOfTwips(picture.widthTwips));
    if (picture.heightTwips > 0)
        format.setHeight(bridge::pixelsOfTwips(picture.heightTwips));
    return format;
}

// The model's pictures as the document's image resources hold them; images
// that came in as decoded images (pasted ones) are kept as PNG.
class PictureReader
{
public:
    PictureReader(const QTextDocument& document, rtf::Document& model)
        : document_(document), model_(model)
    {
    }

    // The picture index for an image format, 0 when its image is not there.
    int read(const QTextImageFormat& format)
    {
        const auto known = indexes_.find(format.name());
        if (known != indexes_.end())
            return known->second;
        std::optional<rtf::Picture> read =
            pictureOf(document_.resource(QTextDocument::ImageResource, QUrl(format.name())));
        if (!read)
            return indexes_[format.name()] = 0;
        rtf::Picture& picture = *read;
        if (format.width() > 0)
            picture.widthTwips = bridge::twipsOfPixels(format.width());
        if (format.height() > 0)
            picture.heightTwips = bridge::twipsOfPixels(format.height());
        model_.pictures.push_back(std::move(picture));
        return indexes_[format.name()] = int(model_.pictures.size());
    }

private:
    const QTextDocument& document_;
    rtf::Document& model_;
    std::map<QString, int> indexes_;
};

// Image bytes in another format (GIF, BMP) become PNG.
QByteArray pngOf(const QByteArray& bytes)
{
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

int ModelLists::item(int listObject, int listId, int level, const rtf::ListLevel& format)
{
    auto [list, added] = listOfObject_.try_emplace(listObject, 0);
    if (!added)
        return list->second;
    auto [known, fresh] = listOfId_.try_emplace(listId, 0);
    if (fresh || listId <= 0) {
        lists_.emplace_back();
        known->second = int(lists_.size());
    }
    list->second = known->second;
    auto& levels = lists_[std::size_t(list->second - 1)].levels;
    if (levels.size() <= std::size_t(level))
        levels.resize(std::size_t(level) + 1);
    levels[std::size_t(level)] = format;
    return list->second;
}

std::optional<rtf::Picture> pictureOf(const QVariant& resource)
{
    QByteArray bytes;
    if (resource.typeId() == QMetaType::QByteArray) {
        bytes = resource.toByteArray();
    } else if (resource.canConvert<QImage>()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        resource.value<QImage>().save(&buffer, "PNG");
    }
    rtf::Picture picture;
    if (bytes.startsWith("\xFF\xD8"))
        picture.format = rtf::PictureFormat::Jpeg;
    else if (!bytes.startsWith("\x89PNG"))
        bytes = pngOf(bytes);
    if (bytes.isEmpty())
        return std::nullopt;
    picture.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
    return picture;
}

struct DocumentFiller::Building
{
    Building(QTextDocument& document, const rtf::Document& model, bool plainText)
        : document(document), model(model), plainText(plainText), cursor(&document),
          lists(document, model)
    {
        cursor.movePosition(QTextCursor::End);
    }

    bool inTable(const rtf::Paragraph& paragraph) const
    {
        return paragraph.tableRow > 0 && std::size_t(paragraph.tableRow) <= model.tableRows.size();
    }

    // Into the cursor's block when it is `fresh`, else into a new block after it.
    void paragraph(QTextCursor& at, const rtf::Paragraph& paragraph, bool fresh);
    // The buffered table paragraphs as one table; the cursor ends in the
    // block after it, which the next paragraph takes.
    void flushTable();

    QTextDocument& document;
    const rtf::Document& model;
    bool plainText;
    QTextCursor cursor;
    ListMaker lists;
    // The cursor's block is new and empty: the next paragraph takes it.
    bool fresh = true;
    // Paragraphs of table rows, held until their table is complete.
    std::vector<rtf::Paragraph> table;
    // Neighbouring paragraphs mostly share their format; Qt's formats are
    // made once for each run of them.
    rtf::ParagraphFormat lastFormat;
    double lastIndent = -1.0;
    QTextBlockFormat blockFormat;
    QTextBlockFormat continuation;
};

void DocumentFiller::Building::paragraph(QTextCursor& at, const rtf::Paragraph& paragraph,
                                         bool freshBlock)
{
    const double indent = lists.indent(paragraph);
    if (lastIndent != indent || lastFormat != static_cast<const rtf::ParagraphFormat&>(paragraph)) {
        lastFormat = paragraph;
        lastIndent = indent;
        blockFormat = bridge::toQt(paragraph, indent);
        // A soft line break becomes a paragraph break: the editor counts every
        // line break as CR LF, and a lone U+2028 would be one position instead.
        // The lines after it continue the paragraph: no page break, no new item.
        continuation = bridge::toQt(paragraph, 0.0);
        continuation.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    }
    if (freshBlock)
        at.setBlockFormat(blockFormat);
    else
        at.insertBlock(blockFormat, QTextCharFormat());
    lists.add(at, paragraph);
    for (const rtf::Run& run : paragraph.runs) {
        if (run.format.picture > 0 && std::size_t(run.format.picture) <= model.pictures.size()) {
            const QTextImageFormat image = pictureFormat(document, model, run);
            for (const char16_t ch : run.text) {
                if (ch == rtf::PictureCharacter)
                    at.insertImage(image);
            }
            continue;
        }
        // Plain text has no fonts of its own: it shows in the base font and
        // size that typing uses, not in RTF's default of 12 points.
        const QTextCharFormat format = plainText ? QTextCharFormat() : bridge::toQt(run.format);
        std::u16string_view rest = run.text;
        for (std::size_t cut = rest.find(rtf::LineSeparator); cut != rest.npos;
             cut = rest.find(rtf::LineSeparator)) {
            at.insertText(QString::fromStdU16String(std::u16string(rest.substr(0, cut))), format);
            at.insertBlock(continuation, format);
            rest.remove_prefix(cut + 1);
        }
        at.insertText(QString::fromStdU16String(std::u16string(rest)), format);
    }
}

void DocumentFiller::Building::flushTable()
{
    if (table.empty())
        return;
    // A table cannot start a QTextDocument: an empty block stays before it,
    // marked so that readDocument passes over it.
    if (fresh && cursor.block() == document.firstBlock()) {
        QTextBlockFormat placeholder;
        placeholder.setProperty(bridge::TablePlaceholderProperty, true);
        cursor.setBlockFormat(placeholder);
    }
    const int first = table.front().tableRow - 1;
    const int count = std::max(table.back().tableRow - 1 - first, 0) + 1;
    const bridge::TableGrid grid(model.tableRows, first, count);
    QTextTable* built = grid.insert(cursor);
    std::vector<bool> filled(std::size_t(built->rows() * built->columns()), false);
    for (const rtf::Paragraph& cellParagraph : table) {
        const auto place = grid.place(std::clamp(cellParagraph.tableRow - 1 - first, 0, count - 1),
                                      cellParagraph.tableCell);
        // What a merged-over cell holds joins the cell over it; its empty
        // paragraph would only be a blank line there.
        if (place.covered && std::all_of(cellParagraph.runs.begin(), cellParagraph.runs.end(),
                                         [](const rtf::Run& run) { return run.text.empty(); }))
            continue;
        const QTextTableCell cell = built->cellAt(place.row, place.column);
        const auto slot = std::size_t(cell.row() * built->columns() + cell.column());
        QTextCursor inCell = cell.lastCursorPosition();
        paragraph(inCell, cellParagraph, !filled[slot]);
        filled[slot] = true;
    }
    table.clear();
    cursor = built->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    fresh = true;
}

DocumentFiller::DocumentFiller(QTextDocument& document, const rtf::Document& model, bool plainText)
    : building_(std::make_unique<Building>(document, model, plainText))
{
}

DocumentFiller::~DocumentFiller() = default;

QTextCursor& DocumentFiller::cursor()
{
    return building_->cursor;
}

void DocumentFiller::append(const rtf::Paragraph& paragraph)
{
    Building& building = *building_;
    if (building.inTable(paragraph)) {
        building.table.push_back(paragraph);
        return;
    }
    building.flushTable();
    building.paragraph(building.cursor, paragraph, building.fresh);
    building.fresh = false;
}

void DocumentFiller::finish()
{
    building_->flushTable();
}

void fillDocument(QTextDocument& document, const rtf::Document& model, const FillProgress& progress,
                  bool plainText)
{
    // How many paragraphs go in between two reports of progress.
    constexpr std::size_t ProgressStep = 4096;
    std::size_t done = 0;
    QTextCursor cursor(&document);
    // One edit: Qt finishes an edit (its signals, the layout's bookkeeping)
    // once instead of after every paragraph, which made big files slow.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(QTextCharFormat());
    DocumentFiller filler(document, model, plainText);
    for (const rtf::Paragraph& paragraph : model.paragraphs) {
        if (progress && ++done % ProgressStep == 0)
            progress(done, model.paragraphs.size());
        filler.append(paragraph);
    }
    filler.finish();
    cursor.endEditBlock();
}

QTextCharFormat qtFormat(const rtf::CharFormat& format)
{
    return bridge::toQt(format);
}

rtf::CharFormat readFormat(const QTextCharFormat& format, const QFont& defaultFont)
{
    return bridge::FontNames(defaultFont).fromQt(format);
}

namespace {

// The block's fragments as the paragraph's runs. Fragments whose Qt formats map
// to one of ours join one run; an image whose picture is gone (or that
// `pictureIndex` does not know) leaves nothing to write.
void readRuns(const QTextBlock& block, bridge::FontNames& fonts, const PictureIndex& pictureIndex,
              rtf::Paragraph& paragraph)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.length() == 0)
            continue;
        rtf::Run run{fragment.text().toStdU16String(), fonts.fromQt(fragment.charFormat())};
        if (fragment.charFormat().isImageFormat()) {
            run.format.picture =
                pictureIndex ? pictureIndex(fragment.charFormat().toImageFormat()) : 0;
            if (run.format.picture == 0)
                continue;
        }
        if (!paragraph.runs.empty() && paragraph.runs.back().format == run.format)
            paragraph.runs.back().text += run.text;
        else
            paragraph.runs.push_back(std::move(run));
    }
}

} // namespace

// Without the document's list and picture tables: the recovery mirror reads
// paragraphs one at a time, and keeps what the tables say beside them.
rtf::Paragraph readParagraph(const QTextBlock& block, const QFont& defaultFont, double listIndent,
                             const PictureIndex& pictureIndex)
{
    bridge::FontNames fonts(defaultFont);
    rtf::Paragraph paragraph;
    static_cast<rtf::ParagraphFormat&>(paragraph) = bridge::fromQt(block.blockFormat(), listIndent);
    readRuns(block, fonts, pictureIndex, paragraph);
    return paragraph;
}

namespace {

// The document's blocks and tables, in order, as the model's paragraphs and rows.
class DocumentReader
{
public:
    DocumentReader(const QTextDocument& document, rtf::Document& model)
        : document_(document), model_(model), fonts_(document.defaultFont()), lists_(model),
          pictures_(document, model)
    {
    }

    // What lies between `begin` and `end` of a frame; `place` is the table
    // position its paragraphs take (none outside a table). A table inside a
    // table cell is flattened into that cell.
    void read(QTextFrame::iterator it, const rtf::ParagraphFormat& place)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* frame = it.currentFrame()) {
                auto* table = qobject_cast<QTextTable*>(frame);
                if (table != nullptr && place.tableRow == 0)
                    readTable(*table);
                else
                    read(frame->begin(), place);
                continue;
            }
            if (placeholderBeforeTable(it))
                continue;
            rtf::Paragraph paragraph = readBlock(it.currentBlock());
            paragraph.tableRow = place.tableRow;
            paragraph.tableCell = place.tableCell;
            model_.paragraphs.push_back(std::move(paragraph));
        }
    }

private:
    // The empty block Qt keeps before a table that starts the document is no
    // paragraph of the user's, while it stays empty.
    bool placeholderBeforeTable(QTextFrame::iterator it) const
    {
        const QTextBlock block = it.currentBlock();
        if (block.length() != 1 ||
            !block.blockFormat().boolProperty(bridge::TablePlaceholderProperty))
            return false;
        ++it;
        return !it.atEnd() && qobject_cast<QTextTable*>(it.currentFrame()) != nullptr;
    }

    void readTable(const QTextTable& table)
    {
        for (bridge::ReadRow& row : bridge::readTable(table)) {
            model_.tableRows.push_back(std::move(row.row));
            rtf::ParagraphFormat place;
            place.tableRow = int(model_.tableRows.size());
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                place.tableCell = int(i);
                const std::size_t before = model_.paragraphs.size();
                if (!row.covered[i])
                    read(row.cells[i].begin(), place);
                // Every cell is at least an empty paragraph, as in RTF.
                if (model_.paragraphs.size() == before)
                    model_.paragraphs.push_back(rtf::Paragraph{place});
            }
        }
    }

    rtf::Paragraph readBlock(const QTextBlock& block)
    {
        const ListReader::Item item = lists_.read(document_, block);
        rtf::Paragraph paragraph;
        static_cast<rtf::ParagraphFormat&>(paragraph) =
            bridge::fromQt(block.blockFormat(), item.indent);
        paragraph.list = item.list;
        paragraph.listLevel = item.level;
        readRuns(
            block, fonts_, [this](const QTextImageFormat& image) { return pictures_.read(image); },
            paragraph);
        return paragraph;
    }

    const QTextDocument& document_;
    rtf::Document& model_;
    bridge::FontNames fonts_;
    ListReader lists_;
    PictureReader pictures_;
};

} // namespace

rtf::Document readDocument(const QTextDocument& document)
{
    rtf::Document model;
    DocumentReader(document, model).read(document.rootFrame()->begin(), {});
    return model;
}

} // namespace velmor
