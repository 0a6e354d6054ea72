#include "RtfBridge.h"

#include "RtfBridgeFormats.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <map>

namespace velmor {

namespace {

double listIndentPixels(const QTextDocument& document, int levelIndex)
{
    return document.indentWidth() * (levelIndex + 1);
}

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
    explicit ListReader(rtf::Document& model) : model_(model) {}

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
        auto [seen, added] = seen_.try_emplace(list, 0);
        if (added) {
            // Lists this bridge made carry their model list; others are lists of their own.
            const int id = format.intProperty(bridge::ListIdProperty);
            auto [known, fresh] = ids_.try_emplace(id, 0);
            if (fresh || id <= 0) {
                model_.lists.emplace_back();
                known->second = int(model_.lists.size());
            }
            seen->second = known->second;
            auto& levels = model_.lists[std::size_t(seen->second - 1)].levels;
            if (levels.size() <= std::size_t(levelIndex))
                levels.resize(std::size_t(levelIndex) + 1);
            levels[std::size_t(levelIndex)] = bridge::fromQt(format);
        }
        return {seen->second, levelIndex, listIndentPixels(document, levelIndex)};
    }

private:
    rtf::Document& model_;
    std::map<const QTextList*, int> seen_;
    std::map<int, int> ids_;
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
        const QVariant resource =
            document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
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
            return indexes_[format.name()] = 0;
        picture.bytes.assign(bytes.constData(), std::size_t(bytes.size()));
        if (format.width() > 0)
            picture.widthTwips = bridge::twipsOfPixels(format.width());
        if (format.height() > 0)
            picture.heightTwips = bridge::twipsOfPixels(format.height());
        model_.pictures.push_back(std::move(picture));
        return indexes_[format.name()] = int(model_.pictures.size());
    }

private:
    // Image bytes in another format (GIF, BMP) become PNG.
    static QByteArray pngOf(const QByteArray& bytes)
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

    const QTextDocument& document_;
    rtf::Document& model_;
    std::map<QString, int> indexes_;
};

} // namespace

struct DocumentFiller::Building
{
    Building(QTextDocument& document, const rtf::Document& model)
        : cursor(&document), lists(document, model)
    {
        cursor.movePosition(QTextCursor::End);
    }

    QTextCursor cursor;
    ListMaker lists;
    bool first = true;
    // Neighbouring paragraphs mostly share their format; Qt's formats are
    // made once for each run of them.
    rtf::ParagraphFormat lastFormat;
    double lastIndent = -1.0;
    QTextBlockFormat blockFormat;
    QTextBlockFormat continuation;
};

DocumentFiller::DocumentFiller(QTextDocument& document, const rtf::Document& model, bool plainText)
    : document_(document), model_(model), plainText_(plainText),
      building_(std::make_unique<Building>(document, model))
{
}

DocumentFiller::~DocumentFiller() = default;

QTextCursor& DocumentFiller::cursor()
{
    return building_->cursor;
}

void DocumentFiller::append(const rtf::Paragraph& paragraph)
{
    QTextDocument& document = document_;
    const rtf::Document& model = model_;
    QTextCursor& cursor = building_->cursor;
    ListMaker& lists = building_->lists;
    const double indent = lists.indent(paragraph);
    if (building_->lastIndent != indent ||
        building_->lastFormat != static_cast<const rtf::ParagraphFormat&>(paragraph)) {
        building_->lastFormat = paragraph;
        building_->lastIndent = indent;
        building_->blockFormat = bridge::toQt(paragraph, indent);
        // A soft line break becomes a paragraph break: the editor counts every
        // line break as CR LF, and a lone U+2028 would be one position instead.
        // The lines after it continue the paragraph: no page break, no new item.
        building_->continuation = bridge::toQt(paragraph, 0.0);
        building_->continuation.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    }
    const QTextBlockFormat& blockFormat = building_->blockFormat;
    const QTextBlockFormat& continuation = building_->continuation;
    if (building_->first)
        cursor.setBlockFormat(blockFormat);
    else
        cursor.insertBlock(blockFormat, QTextCharFormat());
    building_->first = false;
    lists.add(cursor, paragraph);
    for (const rtf::Run& run : paragraph.runs) {
        if (run.format.picture > 0 && std::size_t(run.format.picture) <= model.pictures.size()) {
            const QTextImageFormat image = pictureFormat(document, model, run);
            for (const char16_t ch : run.text) {
                if (ch == rtf::PictureCharacter)
                    cursor.insertImage(image);
            }
            continue;
        }
        // Plain text has no fonts of its own: it shows in the base font and
        // size that typing uses, not in RTF's default of 12 points.
        const QTextCharFormat format = plainText_ ? QTextCharFormat() : bridge::toQt(run.format);
        std::u16string_view rest = run.text;
        for (std::size_t cut = rest.find(rtf::LineSeparator); cut != rest.npos;
             cut = rest.find(rtf::LineSeparator)) {
            cursor.insertText(QString::fromStdU16String(std::u16string(rest.substr(0, cut))),
                              format);
            cursor.insertBlock(continuation, format);
            rest.remove_prefix(cut + 1);
        }
        cursor.insertText(QString::fromStdU16String(std::u16string(rest)), format);
    }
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

// Without the document's list and picture tables: the recovery mirror reads
// paragraphs one at a time, and keeps their text, character and paragraph
// formats.
rtf::Paragraph readParagraph(const QTextBlock& block, const QFont& defaultFont)
{
    bridge::FontNames fonts(defaultFont);
    rtf::Paragraph paragraph;
    static_cast<rtf::ParagraphFormat&>(paragraph) = bridge::fromQt(block.blockFormat(), 0.0);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.length() == 0 || fragment.charFormat().isImageFormat())
            continue;
        rtf::Run run{fragment.text().toStdU16String(), fonts.fromQt(fragment.charFormat())};
        if (!paragraph.runs.empty() && paragraph.runs.back().format == run.format)
            paragraph.runs.back().text += run.text;
        else
            paragraph.runs.push_back(std::move(run));
    }
    return paragraph;
}

rtf::Document readDocument(const QTextDocument& document)
{
    rtf::Document model;
    bridge::FontNames fonts(document.defaultFont());
    ListReader lists(model);
    PictureReader pictures(document, model);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ListReader::Item item = lists.read(document, block);
        rtf::Paragraph paragraph;
        static_cast<rtf::ParagraphFormat&>(paragraph) =
            bridge::fromQt(block.blockFormat(), item.indent);
        paragraph.list = item.list;
        paragraph.listLevel = item.level;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            rtf::Run run{fragment.text().toStdU16String(), fonts.fromQt(fragment.charFormat())};
            if (fragment.charFormat().isImageFormat()) {
                run.format.picture = pictures.read(fragment.charFormat().toImageFormat());
                // An image whose picture is gone leaves nothing to write.
                if (run.format.picture == 0)
                    continue;
            }
            // Fragments with different Qt formats can map to one of ours.
            if (!paragraph.runs.empty() && paragraph.runs.back().format == run.format)
                paragraph.runs.back().text += run.text;
            else
                paragraph.runs.push_back(std::move(run));
        }
        model.paragraphs.push_back(std::move(paragraph));
    }
    return model;
}

} // namespace velmor
