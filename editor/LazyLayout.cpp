#include "LazyLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace velmor {

namespace {

// Fewer characters than this left to lay out after a change are laid out at
// once: about ten milliseconds of work, and the counts of lines stay exact.
constexpr long long LittleToLayOut = 60000;
// One slice of the idle-time layout, so that input is answered between slices.
constexpr int SliceMilliseconds = 12;
// How often the idle-time layout tells the view what it changed.
constexpr int TellEveryMilliseconds = 300;
// Line width when the page has none: no wrapping, and still within the
// layout's fixed-point range.
constexpr qreal UnboundedWidth = 1 << 24;

// A paragraph longer than this is laid out in pieces of about PieceLength
// characters, each a QTextLayout of its own: Qt lays a paragraph out whole
// whenever it changes, and an unbroken word in quadratic time, so a keystroke
// in a paragraph of a megabyte would take a second. A piece ends after a space
// where one comes within PieceSlack characters, so that it ends where a line
// would.
constexpr int LongParagraph = 4096;
constexpr int PieceLength = 2048;
constexpr int PieceSlack = 256;

struct Piece
{
    int start = 0; // in the paragraph
    int length = 0;
    std::unique_ptr<QTextLayout> layout;
    qreal top = 0; // below the paragraph's top
    qreal height = 0;
    bool dirty = true;
};

// The pieces of a long paragraph, kept with its block so that they move with it.
class Pieces final : public QTextBlockUserData
{
public:
    std::vector<Piece> list;
    int length() const { return list.empty() ? 0 : list.back().start + list.back().length; }
};

Pieces* piecesOf(const QTextBlock& block)
{
    return dynamic_cast<Pieces*>(block.userData());
}

// Piece boundaries for text[from, to).
void cutInto(std::vector<Piece>& out, QStringView text, int from, int to)
{
    while (to - from > PieceLength + PieceLength / 2) {
        const int soft = from + PieceLength;
        const int limit = std::min(to, soft + PieceSlack);
        int end = soft;
        while (end < limit && !text[end - 1].isSpace())
            ++end;
        if (end == limit)
            end = text[soft - 1].isHighSurrogate() ? soft + 1 : soft;
        out.emplace_back().start = from;
        out.back().length = end - from;
        from = end;
    }
    out.emplace_back().start = from;
    out.back().length = to - from;
}

// The pieces of `block` as its text now is, made when it has none that fit.
Pieces& piecesFor(const QTextBlock& block, QStringView text)
{
    Pieces* pieces = piecesOf(block);
    if (!pieces || pieces->length() != int(text.size())) {
        pieces = new Pieces;
        cutInto(pieces->list, text, 0, int(text.size()));
        QTextBlock(block).setUserData(pieces);
    }
    return *pieces;
}

// The pieces an edit of [from, from + removed) into `added` characters reached
// are cut again and laid out again; those after it only move.
void followEdit(Pieces& pieces, QStringView text, int from, int removed, int added)
{
    auto& list = pieces.list;
    const int delta = added - removed;
    std::size_t first = 0;
    while (first + 1 < list.size() && list[first].start + list[first].length < from)
        ++first;
    std::size_t last = first;
    while (last + 1 < list.size() && list[last + 1].start <= from + removed)
        ++last;
    const int start = list[first].start;
    const int end = list[last].start + list[last].length + delta;
    if (start > end || end > int(text.size())) {
        list.clear(); // no longer fits: cut afresh when laid out
        return;
    }
    std::vector<Piece> cut;
    cutInto(cut, text, start, end);
    for (std::size_t i = last + 1; i < list.size(); ++i)
        list[i].start += delta;
    list.erase(list.begin() + std::ptrdiff_t(first), list.begin() + std::ptrdiff_t(last) + 1);
    list.insert(list.begin() + std::ptrdiff_t(first), std::make_move_iterator(cut.begin()),
                std::make_move_iterator(cut.end()));
}

int dirtyLength(const Pieces& pieces)
{
    int length = 0;
    for (const Piece& piece : pieces.list)
        length += piece.dirty ? piece.length : 0;
    return length;
}

// The layouts that hold a paragraph's lines, each with where it starts in the
// paragraph and how far below the paragraph's top.
struct LayoutPart
{
    const QTextLayout* layout;
    int start;
    qreal top;
    int length;
};

template <typename Visit> void forEachPart(const QTextBlock& block, Visit&& visit)
{
    if (const Pieces* pieces = piecesOf(block)) {
        for (const Piece& piece : pieces->list)
            if (piece.layout &&
                !visit(LayoutPart{piece.layout.get(), piece.start, piece.top, piece.length}))
                return;
        return;
    }
    if (const QTextLayout* layout = block.layout())
        visit(LayoutPart{layout, 0, 0, block.length()});
}

// The part holding `positionInBlock`: the last that starts at or before it.
LayoutPart partAt(const QTextBlock& block, int positionInBlock)
{
    LayoutPart found{nullptr, 0, 0, 0};
    forEachPart(block, [&](const LayoutPart& part) {
        if (found.layout && part.start > positionInBlock)
            return false;
        found = part;
        return true;
    });
    return found;
}

// Images held by the document, drawn inline at the size their format asks for.
class InlineImages final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const QSizeF natural = imageOf(document, image).size();
        QSizeF size(image.width(), image.height());
        if (size.width() <= 0 && size.height() <= 0)
            return natural;
        if (size.width() <= 0)
            size.setWidth(natural.height() > 0 ? size.height() * natural.width() / natural.height()
                                               : size.height());
        if (size.height() <= 0)
            size.setHeight(natural.width() > 0 ? size.width() * natural.height() / natural.width()
                                               : size.width());
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override
    {
        const QImage image = imageOf(document, format.toImageFormat());
        if (!image.isNull())
            painter->drawImage(rect, image);
    }

private:
    static QImage imageOf(QTextDocument* document, const QTextImageFormat& format)
    {
        const QVariant data = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (data.userType() == QMetaType::QImage)
            return data.value<QImage>();
        if (data.userType() == QMetaType::QPixmap)
            return data.value<QPixmap>().toImage();
        if (data.userType() == QMetaType::QByteArray)
            return QImage::fromData(data.toByteArray());
        return {};
    }
};

bool holdsFrames(const QTextDocument& document)
{
    return !document.rootFrame()->childFrames().isEmpty();
}

// Pixels paragraph `format` is indented by, its list's indent included.
qreal indentOf(const QTextBlock& block, const QTextBlockFormat& format)
{
    qreal levels = format.indent();
    if (const QTextList* list = block.textList())
        levels += list->format().indent();
    return levels * block.document()->indentWidth();
}

} // namespace

LazyLayout::LazyLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document)
{
    registerHandler(QTextFormat::ImageObject, new InlineImages(this));
    background_.setSingleShot(true);
    background_.setInterval(0);
    connect(&background_, &QTimer::timeout, this, &LazyLayout::continueInBackground);
}

bool LazyLayout::inStep() const
{
    return blockCount() == document()->blockCount();
}

qreal LazyLayout::pageWidth() const
{
    return document()->pageSize().width();
}

qreal LazyLayout::contentWidth() const
{
    const qreal page = pageWidth();
    if (page <= 0)
        return widest_;
    if (document()->defaultTextOption().wrapMode() == QTextOption::NoWrap)
        return std::max(page, widest_);
    return page;
}

// --- heights -------------------------------------------------------------------

void LazyLayout::rebuildSums() const
{
    const std::size_t n = heights_.size();
    sums_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        sums_[i] += heights_[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            sums_[parent] += sums_[i];
    }
    sumsValid_ = true;
}

void LazyLayout::setHeight(int index, int height)
{
    const int delta = height - heights_[std::size_t(index)];
    if (delta == 0)
        return;
    heights_[std::size_t(index)] = height;
    totalHeight_ += delta;
    if (!sumsValid_)
        return;
    for (std::size_t i = std::size_t(index) + 1; i < sums_.size(); i += i & (~i + 1))
        sums_[i] += delta;
}

qreal LazyLayout::blockTop(int index) const
{
    if (!sumsValid_)
        rebuildSums();
    long long sum = 0;
    for (std::size_t i = std::size_t(std::clamp(index, 0, blockCount())); i > 0; i -= i & (~i + 1))
        sum += sums_[i];
    return document()->documentMargin() + qreal(sum);
}

int LazyLayout::blockAt(qreal y) const
{
    if (heights_.empty())
        return 0;
    if (!sumsValid_)
        rebuildSums();
    long long rest = (long long)std::floor(y - document()->documentMargin());
    if (rest < 0)
        return 0;
    const std::size_t n = heights_.size();
    std::size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    std::size_t before = 0; // paragraphs that end at or above y
    for (; step > 0; step /= 2) {
        if (before + step <= n && sums_[before + step] <= rest) {
            before += step;
            rest -= sums_[before];
        }
    }
    return int(std::min(before, n - 1));
}

LazyLayout::Estimate::Estimate(const QTextDocument& document)
{
    const QFontMetricsF metrics(document.defaultFont());
    characterWidth = metrics.averageCharWidth();
    lineHeight = metrics.lineSpacing();
    if (document.defaultTextOption().wrapMode() != QTextOption::NoWrap &&
        document.pageSize().width() > 0)
        width = document.pageSize().width() - 2 * document.documentMargin();
}

int LazyLayout::Estimate::height(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    qreal lines = 1;
    if (width > 0) {
        const qreal usable =
            std::max(width - format.leftMargin() - format.rightMargin(), characterWidth);
        lines = std::max<qreal>(1, std::ceil(block.length() * characterWidth / usable));
    }
    return int(std::ceil(lines * lineHeight + format.topMargin() + format.bottomMargin()));
}

// --- laying out ----------------------------------------------------------------

qreal LazyLayout::layOutLines(const QTextBlock& block, QTextLayout& layout, bool firstLine, qreal y)
{
    const QTextDocument* doc = document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(QStyle::visualAlignment(direction, format.alignment()));
    if (format.nonBreakableLines())
        option.setWrapMode(QTextOption::ManualWrap);
    if (format.hasProperty(QTextFormat::TabPositions))
        option.setTabs(format.tabPositions());
    layout.setTextOption(option);

    const qreal margin = doc->documentMargin();
    qreal left = margin + format.leftMargin();
    qreal right = margin + format.rightMargin();
    (direction == Qt::RightToLeft ? right : left) += indentOf(block, format);
    const qreal page = pageWidth() > 0 ? pageWidth() : UnboundedWidth;
    const qreal width = std::max<qreal>(1, page - left - right);

    qreal widest = 0;
    layout.beginLayout();
    for (;; firstLine = false) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const qreal firstIndent = firstLine ? format.textIndent() : 0;
        line.setLineWidth(std::max<qreal>(1, width - firstIndent));
        line.setPosition(QPointF(direction == Qt::RightToLeft ? left : left + firstIndent, y));
        y += format.lineHeight(line.height(), 1);
        widest = std::max(widest, left + firstIndent + line.naturalTextWidth() + right);
    }
    layout.endLayout();
    widest_ = std::max(widest_, widest);
    return y;
}

qreal LazyLayout::layOutPieces(const QTextBlock& block)
{
    const QString text = block.text();
    Pieces& pieces = piecesFor(block, text);
    const QTextBlockFormat format = block.blockFormat();
    QList<QTextLayout::FormatRange> formats;
    bool formatsRead = false;
    qreal y = format.topMargin();
    for (Piece& piece : pieces.list) {
        if (piece.dirty || !piece.layout) {
            if (!formatsRead) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    formats.append({fragment.position() - block.position(), fragment.length(),
                                    fragment.charFormat()});
                }
                formatsRead = true;
            }
            piece.layout = std::make_unique<QTextLayout>(text.mid(piece.start, piece.length),
                                                         document()->defaultFont());
            QList<QTextLayout::FormatRange> own;
            for (const QTextLayout::FormatRange& range : formats) {
                const int from = std::max(range.start, piece.start);
                const int to = std::min(range.start + range.length, piece.start + piece.length);
                if (from < to)
                    own.append({from - piece.start, to - from, range.format});
            }
            piece.layout->setFormats(own);
            piece.height = layOutLines(block, *piece.layout, piece.start == 0, 0);
            piece.dirty = false;
        }
        piece.top = y;
        y += piece.height;
    }
    return y + format.bottomMargin();
}

void LazyLayout::layOutBlock(const QTextBlock& block, int index)
{
    if (!dirty_[std::size_t(index)])
        return;
    qreal height = 0;
    if (block.length() - 1 > LongParagraph) {
        height = layOutPieces(block);
    } else {
        if (piecesOf(block))
            QTextBlock(block).setUserData(nullptr);
        const QTextBlockFormat format = block.blockFormat();
        height =
            layOutLines(block, *block.layout(), true, format.topMargin()) + format.bottomMargin();
    }
    dirty_[std::size_t(index)] = 0;
    --dirtyBlocks_;
    dirtyCharacters_ = std::max<long long>(0, dirtyCharacters_ - block.length());
    if (dirtyBlocks_ == 0)
        dirtyCharacters_ = 0;
    setHeight(index, int(std::ceil(height)));
}

void LazyLayout::layOutAll()
{
    if (!inStep())
        return;
    QTextBlock block = document()->findBlockByNumber(firstDirty_);
    for (int i = firstDirty_; dirtyBlocks_ > 0 && block.isValid(); ++i, block = block.next())
        layOutBlock(block, i);
    firstDirty_ = blockCount();
    reportSizeLater();
}

void LazyLayout::layOutIfLittle()
{
    if (dirtyBlocks_ > 0 && dirtyCharacters_ <= LittleToLayOut)
        layOutAll();
    if (dirtyBlocks_ > 0)
        background_.start();
}

void LazyLayout::continueInBackground()
{
    if (!inStep() || dirtyBlocks_ == 0)
        return;
    QElapsedTimer slice;
    slice.start();
    const long long before = totalHeight_;
    QTextBlock block = document()->findBlockByNumber(firstDirty_);
    int i = firstDirty_;
    for (; dirtyBlocks_ > 0 && block.isValid(); ++i, block = block.next()) {
        layOutBlock(block, i);
        if ((i & 15) == 0 && slice.elapsed() >= SliceMilliseconds)
            break;
    }
    firstDirty_ = std::min(i + 1, blockCount());
    movedInBackground_ = movedInBackground_ || totalHeight_ != before;
    // Told now and then, not after every slice: each telling resizes the
    // scroll bar, which a screen reader hears of.
    if (dirtyBlocks_ == 0 || !lastTold_.isValid() || lastTold_.elapsed() >= TellEveryMilliseconds) {
        if (movedInBackground_) {
            // What is shown may have moved with the paragraphs above it.
            emit update();
        }
        movedInBackground_ = false;
        lastTold_.start();
        reportSize();
    }
    if (dirtyBlocks_ > 0)
        background_.start();
}

void LazyLayout::invalidate(int from, int to, bool fresh, bool wholeParagraphs)
{
    const Estimate estimate(*document());
    QTextBlock block = document()->findBlockByNumber(from);
    for (int i = from; i < to && block.isValid(); ++i, block = block.next()) {
        block.clearLayout();
        if (!dirty_[std::size_t(i)]) {
            dirty_[std::size_t(i)] = 1;
            ++dirtyBlocks_;
        }
        if (Pieces* pieces = piecesOf(block)) {
            if (wholeParagraphs)
                for (Piece& piece : pieces->list)
                    piece.dirty = true;
            dirtyCharacters_ += dirtyLength(*pieces);
        } else {
            dirtyCharacters_ += block.length();
        }
        if (fresh || heights_[std::size_t(i)] == 0)
            setHeight(i, estimate.height(block));
    }
    firstDirty_ = std::min(firstDirty_, from);
}

void LazyLayout::documentChanged(int position, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    if (holdsFrames(*doc)) {
        // Only Qt's layout draws tables and frames: hand the document over to
        // it once this change is done with.
        QMetaObject::invokeMethod(
            doc,
            [doc] {
                if (qobject_cast<LazyLayout*>(doc->documentLayout()) && holdsFrames(*doc)) {
                    doc->setDocumentLayout(nullptr);
                    doc->documentLayout();
                }
            },
            Qt::QueuedConnection);
    }
    const int oldCount = blockCount();
    const int newCount = doc->blockCount();
    const QTextBlock firstBlock = doc->findBlock(position);
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : newCount - 1;
    const QTextBlock lastBlock = doc->findBlock(position + charsAdded);
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : newCount - 1;
    const int touched = last - first + 1;
    // The paragraphs the change replaced: as many as it left, less those it added.
    const int replaced = touched - (newCount - oldCount);
    const QRectF before = first < oldCount && sumsValid_ ? QRectF(0, blockTop(first), 1e9, 1e9)
                                                         : QRectF(0, 0, 1e9, 1e9);

    if (first < 0 || touched < 1 || replaced < 0 || first + replaced > oldCount) {
        heights_.assign(std::size_t(newCount), 0);
        dirty_.assign(std::size_t(newCount), 0);
        dirtyBlocks_ = 0;
        dirtyCharacters_ = 0;
        totalHeight_ = 0;
        firstDirty_ = 0;
        widest_ = 0;
        sumsValid_ = false;
        invalidate(0, newCount, true, true);
    } else {
        if (touched != replaced) {
            for (int i = first; i < first + replaced; ++i) {
                totalHeight_ -= heights_[std::size_t(i)];
                dirtyBlocks_ -= dirty_[std::size_t(i)];
            }
            const auto heightsAt = heights_.begin() + first;
            const auto dirtyAt = dirty_.begin() + first;
            heights_.erase(heightsAt, heightsAt + replaced);
            dirty_.erase(dirtyAt, dirtyAt + replaced);
            heights_.insert(heights_.begin() + first, std::size_t(touched), 0);
            dirty_.insert(dirty_.begin() + first, std::size_t(touched), 0);
            sumsValid_ = false;
        }
        if (first == 0 && touched == newCount)
            widest_ = 0; // everything is laid out again
        // A paragraph that stays where it was keeps its height as the
        // estimate until it is laid out again: what is shown does not jump.
        // An edit inside one long paragraph reaches only some of its pieces.
        bool wholeParagraphs = true;
        if (touched == 1 && replaced == 1) {
            if (Pieces* pieces = piecesOf(firstBlock)) {
                followEdit(*pieces, firstBlock.text(), position - firstBlock.position(),
                           charsRemoved, charsAdded);
                wholeParagraphs = false;
            }
        }
        invalidate(first, last + 1, false, wholeParagraphs);
    }
    layOutIfLittle();
    emit update(before);
    reportSize();
}

// --- what the view asks --------------------------------------------------------

QSizeF LazyLayout::documentSize() const
{
    return QSizeF(contentWidth(), qreal(totalHeight_) + 2 * document()->documentMargin());
}

QRectF LazyLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF LazyLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || !inStep())
        return {};
    const int index = block.blockNumber();
    const_cast<LazyLayout*>(this)->layOutBlock(block, index);
    const qreal top = blockTop(index);
    if (!piecesOf(block))
        block.layout()->setPosition(QPointF(0, top));
    return QRectF(0, top, contentWidth(), heights_[std::size_t(index)]);
}

int LazyLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (heights_.empty() || !inStep())
        return -1;
    const int index = blockAt(point.y());
    const QTextBlock block = document()->findBlockByNumber(index);
    const QRectF bounds = blockBoundingRect(block);
    const QPointF inBlock = point - bounds.topLeft();
    LayoutPart hit{nullptr, 0, 0, 0};
    forEachPart(block, [&](const LayoutPart& part) {
        if (hit.layout && inBlock.y() < part.top)
            return false;
        hit = part;
        return true;
    });
    const int lines = hit.layout ? hit.layout->lineCount() : 0;
    if (lines == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const QPointF local = inBlock - QPointF(0, hit.top);
    QTextLine line = hit.layout->lineAt(lines - 1);
    for (int i = 0; i < lines; ++i) {
        const QTextLine candidate = hit.layout->lineAt(i);
        if (local.y() < candidate.y() + candidate.height()) {
            line = candidate;
            break;
        }
    }
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return block.position() + hit.start + line.xToCursor(local.x());
}

QRectF LazyLayout::caretRect(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QRectF bounds = blockBoundingRect(block);
    const int inBlock = position - block.position();
    const LayoutPart part = partAt(block, inBlock);
    if (!part.layout || part.layout->lineCount() == 0)
        return QRectF(bounds.topLeft(), QSizeF(1, 10));
    const QTextLine line = part.layout->lineForTextPosition(inBlock - part.start);
    if (!line.isValid())
        return QRectF(bounds.topLeft(), QSizeF(1, 10));
    return QRectF(line.cursorToX(inBlock - part.start), bounds.top() + part.top + line.y(), 1,
                  line.height());
}

// --- drawing -------------------------------------------------------------------

void LazyLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (heights_.empty() || !inStep())
        return;
    const QRectF clip =
        context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    int index = blockAt(clip.top());
    qreal top = blockTop(index);
    const long long before = totalHeight_;
    for (QTextBlock block = document()->findBlockByNumber(index);
         block.isValid() && top <= clip.bottom(); block = block.next(), ++index) {
        layOutBlock(block, index);
        drawBlock(painter, context, block, top);
        top += heights_[std::size_t(index)];
    }
    if (totalHeight_ != before)
        reportSizeLater();
}

void LazyLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                           qreal top) const
{
    const QTextBlockFormat format = block.blockFormat();
    const int start = block.position();
    const int length = block.length();
    const int cursorWidth = std::max(1, property("cursorWidth").toInt());
    const bool pieces = piecesOf(block) != nullptr;

    // Drawn in coordinates near the paragraph: the layout's own are fixed-point
    // numbers that end at 33.5 million pixels, short of a long document.
    painter->save();
    painter->translate(0, top);
    if (const QBrush background = format.background(); background.style() != Qt::NoBrush)
        painter->fillRect(QRectF(0, format.topMargin(), contentWidth(),
                                 heights_[std::size_t(block.blockNumber())] - format.topMargin() -
                                     format.bottomMargin()),
                          background);
    if (block.textList())
        drawListMarker(painter, context, block, 0);
    painter->setPen(context.palette.color(QPalette::Text));
    forEachPart(block, [&](const LayoutPart& part) {
        const qreal partTop = top + part.top;
        if (context.clip.isValid() && partTop > context.clip.bottom())
            return false;
        const QTextLayout* layout = part.layout;
        if (context.clip.isValid() && layout->lineCount() > 0 &&
            partTop + layout->boundingRect().bottom() < context.clip.top())
            return true;
        const int partStart = start + part.start;
        // The block's own layout sits at the paragraph's place (where Qt's text
        // control looks for it), a piece at its own place in the paragraph.
        if (!pieces)
            block.layout()->setPosition(QPointF(0, top));
        const QPointF origin = pieces ? QPointF(0, part.top) : QPointF(0, -top);
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& range : context.selections) {
            const int from = range.cursor.selectionStart() - partStart;
            const int to = range.cursor.selectionEnd() - partStart;
            if (from < part.length && to > 0 && to > from) {
                selections.append({from, to - from, range.format});
            } else if (!range.cursor.hasSelection() &&
                       range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                       block.contains(range.cursor.position())) {
                const QTextLine line =
                    layout->lineForTextPosition(range.cursor.position() - partStart);
                if (!line.isValid())
                    continue;
                int lineLength = line.textLength();
                if (line.textStart() + lineLength == length - 1)
                    ++lineLength;
                selections.append({line.textStart(), lineLength, range.format});
            }
        }
        const QRectF clip = context.clip.isValid() ? context.clip.translated(0, -top) : QRectF();
        layout->draw(painter, origin, selections, clip);
        const int caret = context.cursorPosition - partStart;
        const bool lastPart = part.start + part.length >= length - 1;
        if ((caret >= 0 && (caret < part.length || (lastPart && caret <= part.length))) ||
            (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
            const int at = context.cursorPosition < -1
                               ? layout->preeditAreaPosition() - (context.cursorPosition + 2)
                               : caret;
            layout->drawCursor(painter, origin, at, cursorWidth);
        }
        return true;
    });
    painter->restore();
}

void LazyLayout::drawListMarker(QPainter* painter, const PaintContext& context,
                                const QTextBlock& block, qreal top) const
{
    if (paragraphLineCount(block) == 0)
        return;
    const QTextList* list = block.textList();
    const QTextListFormat::Style style = list->format().style();
    const QTextCharFormat charFormat = block.charFormat();
    const QFontMetricsF metrics(charFormat.font());
    const QTextLine line = paragraphLine(block, 0).first;
    const bool rightToLeft = block.textDirection() == Qt::RightToLeft;
    const QString text = list->itemText(block);
    const bool bullet = style == QTextListFormat::ListDisc ||
                        style == QTextListFormat::ListCircle ||
                        style == QTextListFormat::ListSquare;
    QSizeF size = bullet ? QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3)
                         : QSizeF(metrics.horizontalAdvance(text), metrics.height());
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal x = rightToLeft ? line.x() + line.width() + gap : line.x() - gap - size.width();
    const qreal baseline = top + line.y() + line.ascent();
    const QRectF box(
        QPointF(x, baseline - metrics.ascent() + (metrics.height() - size.height()) / 2), size);

    const QBrush foreground = charFormat.foreground();
    const QColor colour = foreground.style() != Qt::NoBrush ? foreground.color()
                                                            : context.palette.color(QPalette::Text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour));
    switch (style) {
    case QTextListFormat::ListDisc:
        painter->setBrush(colour);
        painter->drawEllipse(box);
        break;
    case QTextListFormat::ListCircle:
        painter->drawEllipse(box);
        break;
    case QTextListFormat::ListSquare:
        painter->fillRect(box, colour);
        break;
    default:
        painter->setFont(charFormat.font());
        painter->drawText(QPointF(box.left(), baseline), text);
        break;
    }
    painter->restore();
}

// --- telling the view ----------------------------------------------------------

void LazyLayout::reportSizeLater()
{
    if (reportPending_)
        return;
    reportPending_ = true;
    QMetaObject::invokeMethod(this, &LazyLayout::reportSize, Qt::QueuedConnection);
}

void LazyLayout::reportSize()
{
    reportPending_ = false;
    const QSizeF size = documentSize();
    if (size == reportedSize_)
        return;
    reportedSize_ = size;
    emit documentSizeChanged(size);
}

// -------------------------------------------------------------------------------

int paragraphLineCount(const QTextBlock& block)
{
    int lines = 0;
    forEachPart(block, [&](const LayoutPart& part) {
        lines += part.layout->lineCount();
        return true;
    });
    return lines;
}

std::pair<QTextLine, int> paragraphLine(const QTextBlock& block, int index)
{
    std::pair<QTextLine, int> found;
    forEachPart(block, [&](const LayoutPart& part) {
        if (index < part.layout->lineCount()) {
            found = {part.layout->lineAt(index), part.start};
            return false;
        }
        index -= part.layout->lineCount();
        return true;
    });
    return found;
}

int paragraphLineAt(const QTextBlock& block, int positionInBlock)
{
    int before = 0;
    int found = -1;
    forEachPart(block, [&](const LayoutPart& part) {
        const bool last = part.start + part.length >= block.length() - 1;
        if (positionInBlock >= part.start && (positionInBlock < part.start + part.length || last)) {
            const QTextLine line = part.layout->lineForTextPosition(positionInBlock - part.start);
            found = line.isValid() ? before + line.lineNumber() : -1;
            return false;
        }
        before += part.layout->lineCount();
        return true;
    });
    return found;
}

namespace {

LazyLayout* lazyLayoutOf(const QTextEdit& edit)
{
    return qobject_cast<LazyLayout*>(edit.document()->documentLayout());
}

bool inLongParagraph(const QTextEdit& edit)
{
    return lazyLayoutOf(edit) && piecesOf(edit.textCursor().block());
}

// One line of the document: its paragraph and its index there.
struct LineOfText
{
    QTextBlock block;
    int index = 0;
};

} // namespace

namespace {

bool isLong(const QTextBlock& block)
{
    return block.isValid() && block.length() - 1 > LongParagraph;
}

// Hears where the text control wants to scroll and what it repaints for the
// caret, and puts a caret that is in a long paragraph where its piece has it.
class CaretFollower final : public QObject
{
    Q_OBJECT
public:
    explicit CaretFollower(QTextEdit& edit) : QObject(&edit), edit_(edit) {}

public slots:
    void ensureVisible(const QRectF& rect)
    {
        QRectF wanted = rect;
        if (inLongParagraph(edit_))
            wanted =
                lazyLayoutOf(edit_)->caretRect(edit_.textCursor().position()).adjusted(-5, 0, 5, 0);
        QMetaObject::invokeMethod(&edit_, "_q_ensureVisible", Qt::DirectConnection,
                                  Q_ARG(QRectF, wanted));
    }
    void repaintCaret(const QRectF&)
    {
        if (!inLongParagraph(edit_))
            return;
        const QRectF caret = lazyLayoutOf(edit_)
                                 ->caretRect(edit_.textCursor().position())
                                 .adjusted(-2, 0, 2, 0)
                                 .translated(-edit_.horizontalScrollBar()->value(),
                                             -edit_.verticalScrollBar()->value());
        edit_.viewport()->update(caret.toAlignedRect());
    }

private:
    QTextEdit& edit_;
};

} // namespace

void followCaretsInLongParagraphs(QTextEdit& edit)
{
    QObject* control = nullptr;
    for (QObject* child : edit.children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
            control = child;
    if (!control)
        return;
    auto* follower = new CaretFollower(edit);
    if (QObject::disconnect(control, SIGNAL(visibilityRequest(QRectF)), &edit,
                            SLOT(_q_ensureVisible(QRectF))))
        QObject::connect(control, SIGNAL(visibilityRequest(QRectF)), follower,
                         SLOT(ensureVisible(QRectF)));
    QObject::connect(control, SIGNAL(updateRequest(QRectF)), follower, SLOT(repaintCaret(QRectF)));
}

namespace {

bool moveCaretInLongParagraph(QTextEdit& edit, const QKeyEvent& event)
{
    LazyLayout* layout = lazyLayoutOf(edit);
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!layout || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) ||
        (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End))
        return false;
    QTextCursor cursor = edit.textCursor();
    const QTextBlock block = cursor.block();
    const QTextBlock neighbour = key == Qt::Key_Up     ? block.previous()
                                 : key == Qt::Key_Down ? block.next()
                                                       : QTextBlock();
    if (!isLong(block) && !isLong(neighbour))
        return false;
    layout->blockBoundingRect(block);
    const int inBlock = cursor.position() - block.position();
    const int index = paragraphLineAt(block, inBlock);
    if (index < 0)
        return false;
    const auto [line, offset] = paragraphLine(block, index);
    const int lineStart = offset + line.textStart();
    int target = cursor.position();
    if (key == Qt::Key_Home) {
        target = block.position() + lineStart;
    } else if (key == Qt::Key_End) {
        int end = lineStart + line.textLength();
        // A wrapped line ends before the space it broke at, as Qt's own End does.
        if (index + 1 < paragraphLineCount(block) && end > lineStart &&
            edit.document()->characterAt(block.position() + end - 1).isSpace())
            --end;
        target = block.position() + end;
    } else {
        const qreal x = line.cursorToX(inBlock - offset);
        QTextBlock to = block;
        int toIndex = index + (key == Qt::Key_Up ? -1 : 1);
        if (toIndex < 0 || toIndex >= paragraphLineCount(block)) {
            to = neighbour;
            if (to.isValid()) {
                layout->blockBoundingRect(to);
                toIndex = key == Qt::Key_Up ? paragraphLineCount(to) - 1 : 0;
            }
        }
        if (to.isValid() && toIndex >= 0) {
            const auto [toLine, toOffset] = paragraphLine(to, toIndex);
            if (toLine.isValid())
                target = to.position() + toOffset + toLine.xToCursor(x);
        }
    }
    cursor.setPosition(target, modifiers & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                             : QTextCursor::MoveAnchor);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    return true;
}

// Where the last edit typed into a long paragraph left the caret and the undo
// history, so that the next one joins it when it goes on from there.
const char* const TypedEnd = "velmorTypedEnd";
const char* const TypedUndoSteps = "velmorTypedUndoSteps";

} // namespace

bool keyInLongParagraph(QTextEdit& edit, QKeyEvent& event,
                        const std::function<void(QKeyEvent&)>& passOn)
{
    if (!lazyLayoutOf(edit))
        return false;
    if (moveCaretInLongParagraph(edit, event))
        return true;
    const bool typed = !event.text().isEmpty() && event.text().at(0).isPrint() &&
                       !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = event.key();
    const bool edits = typed || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                       key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!edits || !isLong(edit.textCursor().block()))
        return false;
    // Qt's text cursor looks up its line in the block's own layout after an
    // edit outside an edit block, which analyses the whole paragraph again;
    // inside one it leaves that for later. Typing that goes on where the
    // last typing ended joins its undo step, as Qt joins typed characters.
    QTextDocument* doc = edit.document();
    const QTextCursor caret = edit.textCursor();
    const bool goesOn = !caret.hasSelection() && typed &&
                        doc->property(TypedEnd).toInt() == caret.position() &&
                        doc->property(TypedUndoSteps).toInt() == doc->availableUndoSteps() &&
                        doc->availableUndoSteps() > 0;
    QTextCursor step(doc);
    if (goesOn)
        step.joinPreviousEditBlock();
    else
        step.beginEditBlock();
    passOn(event);
    step.endEditBlock();
    doc->setProperty(TypedEnd, typed ? edit.textCursor().position() : -1);
    doc->setProperty(TypedUndoSteps, doc->availableUndoSteps());
    return true;
}

void installDocumentLayout(QTextDocument& document)
{
    // Asking the document for its layout would make it one of Qt's, which
    // starts laying the document out.
    const auto* current =
        document.findChild<QAbstractTextDocumentLayout*>(QString(), Qt::FindDirectChildrenOnly);
    if (holdsFrames(document) || qobject_cast<const LazyLayout*>(current))
        return;
    document.setDocumentLayout(new LazyLayout(&document));
}

void layOutWholeDocument(const QTextDocument& document)
{
    if (auto* lazy = qobject_cast<LazyLayout*>(document.documentLayout()))
        lazy->layOutAll();
    else
        document.documentLayout()->blockBoundingRect(document.lastBlock());
}

bool wholeDocumentLaidOut(const QTextDocument& document)
{
    if (const auto* lazy = qobject_cast<const LazyLayout*>(document.documentLayout()))
        return lazy->complete();
    const QTextLayout* last = document.lastBlock().layout();
    return last && last->lineCount() > 0;
}

} // namespace velmor

#include "LazyLayout.moc"
