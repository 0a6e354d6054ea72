#include "DocumentMirror.h"

#include "RtfBridge.h"
#include "RtfBridgeFormats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <map>

namespace velmor {

namespace {

// The bytes of a picture kept in its data: URL name, as an image resource.
QVariant dataUrlResource(const QString& name)
{
    const qsizetype comma = name.indexOf(u',');
    if (!name.startsWith(u"data:") || comma < 0 || !name.left(comma).endsWith(u";base64"))
        return {};
    return QByteArray::fromBase64(QStringView(name).mid(comma + 1).toLatin1());
}

// Read in slices of about this many characters, a few milliseconds each,
// while the window answers.
constexpr long long SliceCharacters = 64 * 1024;
// A document this long is worth keeping the mirror of when the mirror leaves it.
constexpr int KeptFrom = 256 * 1024;

// What the mirror read of a document it stopped following, kept with the
// document until the document changes: an undone whole-text step brings that
// document back, and reading a long one again would take as long as it did
// the first time.
class KeptMirror final : public QObject
{
public:
    KeptMirror(QTextDocument& document, DocumentMirror::Snapshot read)
        : QObject(&document), paragraphs(std::move(read)), font(document.defaultFont()),
          characters(document.characterCount())
    {
        connect(&document, &QTextDocument::contentsChange, this, [this] {
            paragraphs.clear();
            stale = true;
        });
    }
    DocumentMirror::Snapshot paragraphs;
    QFont font;
    int characters;
    bool stale = false;
};

} // namespace

std::shared_ptr<const MirroredParagraph> DocumentMirror::mirror(const QTextBlock& block) const
{
    auto mirrored = std::make_shared<MirroredParagraph>();
    MirroredParagraph::Extras extras;
    double listIndent = 0.0;
    if (const QTextList* list = block.textList()) {
        const QTextListFormat format = list->format();
        const int level = std::clamp(format.indent() - 1, 0, rtf::MaxListLevels - 1);
        extras.list =
            MirroredParagraph::ListItem{format.intProperty(bridge::ListIdProperty),
                                        list->objectIndex(), level, bridge::fromQt(format)};
        listIndent = listIndentPixels(*document_, level);
    }
    const auto pictureIndex = [&](const QTextImageFormat& image) {
        MirroredParagraph::Picture picture{image.name(), {}, 0, 0};
        // Pictures the editor read or pasted hold their bytes in their name;
        // looking such a name up would parse megabytes at every key press.
        if (!picture.name.startsWith(u"data:"))
            picture.resource =
                document_->resource(QTextDocument::ImageResource, QUrl(picture.name));
        if (image.width() > 0)
            picture.widthTwips = bridge::twipsOfPixels(image.width());
        if (image.height() > 0)
            picture.heightTwips = bridge::twipsOfPixels(image.height());
        extras.pictures.push_back(std::move(picture));
        return int(extras.pictures.size());
    };
    mirrored->paragraph = readParagraph(block, document_->defaultFont(), listIndent, pictureIndex);
    if (extras.list || !extras.pictures.empty())
        mirrored->extras = std::make_unique<const MirroredParagraph::Extras>(std::move(extras));
    return mirrored;
}

DocumentMirror::DocumentMirror(QTextDocument& document, QObject* parent)
    : QObject(parent), reading_(new QTimer(this))
{
    reading_->setSingleShot(true);
    reading_->setInterval(0);
    connect(reading_, &QTimer::timeout, this, [this] { readOn(SliceCharacters); });
    follow(document);
}

void DocumentMirror::follow(QTextDocument& document)
{
    if (document_ == &document)
        return;
    if (document_) {
        disconnect(document_, nullptr, this, nullptr);
        keepForLater();
    }
    document_ = &document;
    connect(&document, &QTextDocument::contentsChange, this, &DocumentMirror::contentsChange);
    KeptMirror* kept = nullptr;
    for (QObject* child : document.children())
        if ((kept = dynamic_cast<KeptMirror*>(child)))
            break;
    if (kept && !kept->stale && kept->font == document.defaultFont() &&
        kept->characters == document.characterCount() &&
        std::ssize(kept->paragraphs) == document.blockCount()) {
        paragraphs_ = std::move(kept->paragraphs);
        complete_ = true;
        blocks_ = document.blockCount();
        reading_->stop();
    } else {
        resynchronise();
    }
    // While the document is followed, the mirror itself is what is kept of it.
    delete kept;
}

void DocumentMirror::keepForLater()
{
    if (complete_ && document_->characterCount() >= KeptFrom)
        new KeptMirror(*document_, std::move(paragraphs_));
    paragraphs_.clear();
}

void DocumentMirror::resynchronise()
{
    paragraphs_.clear();
    paragraphs_.reserve(std::size_t(document_->blockCount()));
    complete_ = false;
    blocks_ = document_->blockCount();
    // Not a slice now: a document is handed over in the middle of work that
    // has already kept the window waiting.
    reading_->start();
}

void DocumentMirror::readOn(long long characters)
{
    if (!document_ || complete_)
        return;
    long long read = 0;
    for (QTextBlock block = document_->findBlockByNumber(int(paragraphs_.size()));
         block.isValid() && read < characters; block = block.next()) {
        paragraphs_.push_back(mirror(block));
        read += block.length();
    }
    complete_ = std::ssize(paragraphs_) == document_->blockCount();
    if (complete_)
        reading_->stop();
    else
        reading_->start();
}

DocumentMirror::Snapshot DocumentMirror::snapshot()
{
    readOn(std::numeric_limits<long long>::max());
    return paragraphs_;
}

void DocumentMirror::contentsChange(int position, int, int added)
{
    const int gained = document_->blockCount() - blocks_;
    blocks_ = document_->blockCount();
    // The blocks the change touches now; before it, the same first block and
    // as many fewer or more as the document lost or gained.
    const QTextBlock firstBlock = document_->findBlock(position);
    QTextBlock lastBlock = document_->findBlock(position + added);
    if (!lastBlock.isValid())
        lastBlock = document_->lastBlock();
    if (!firstBlock.isValid()) {
        resynchronise();
        return;
    }
    const int first = firstBlock.blockNumber();
    const int read = int(paragraphs_.size());
    // Paragraphs not read yet are read as they are once the reading reaches them.
    if (!complete_ && first >= read)
        return;
    const int lastNow = std::max(first, lastBlock.blockNumber());
    const int lastBefore = lastNow - gained;
    if (lastBefore < first || (complete_ && lastBefore >= read)) {
        resynchronise();
        return;
    }
    if (lastBefore >= read) {
        // The change reaches past what is read: the reading starts again where it starts.
        paragraphs_.erase(paragraphs_.begin() + first, paragraphs_.end());
        return;
    }
    Snapshot fresh;
    fresh.reserve(std::size_t(lastNow - first + 1));
    QTextBlock block = firstBlock;
    for (int i = first; i <= lastNow && block.isValid(); ++i, block = block.next())
        fresh.push_back(mirror(block));
    const auto from = paragraphs_.begin() + first;
    paragraphs_.erase(from, paragraphs_.begin() + lastBefore + 1);
    paragraphs_.insert(paragraphs_.begin() + first, fresh.begin(), fresh.end());
}

// Numbers lists and pictures in the order they first appear, as reading the
// whole document does.
rtf::Document DocumentMirror::toDocument(const Snapshot& snapshot)
{
    rtf::Document document;
    document.paragraphs.reserve(snapshot.size());
    ModelLists lists(document.lists);
    std::map<QString, int> pictureOfName;
    for (const auto& mirrored : snapshot) {
        document.paragraphs.push_back(mirrored->paragraph);
        if (!mirrored->extras)
            continue;
        rtf::Paragraph& paragraph = document.paragraphs.back();
        if (const auto& item = mirrored->extras->list) {
            paragraph.list = lists.item(item->listObject, item->listId, item->level, item->format);
            paragraph.listLevel = item->level;
        }
        for (rtf::Run& run : paragraph.runs) {
            if (run.format.picture == 0)
                continue;
            const MirroredParagraph::Picture& source =
                mirrored->extras->pictures[std::size_t(run.format.picture - 1)];
            auto [index, added] = pictureOfName.try_emplace(source.name, 0);
            if (added) {
                std::optional<rtf::Picture> picture = pictureOf(
                    source.resource.isValid() ? source.resource : dataUrlResource(source.name));
                if (picture) {
                    picture->widthTwips = source.widthTwips;
                    picture->heightTwips = source.heightTwips;
                    document.pictures.push_back(std::move(*picture));
                    index->second = int(document.pictures.size());
                }
            }
            run.format.picture = index->second;
            // An image whose picture is gone leaves nothing to write.
            if (run.format.picture == 0)
                run.text.clear();
        }
        std::erase_if(paragraph.runs, [](const rtf::Run& run) { return run.text.empty(); });
    }
    return document;
}

} // namespace velmor
