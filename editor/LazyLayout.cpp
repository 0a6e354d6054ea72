/*
 * Lays out a rich text document a paragraph at a time, so that a long one can be shown before most
 * of it has lines. Each paragraph has a height, estimated until it is laid out, and partial sums
 * of these turn a paragraph number into a y and back. Long paragraphs are cut into pieces,
 * estimated and laid out separately. documentChanged() marks what an edit touched as dirty;
 * drawing, hit testing and caret queries lay out what they need, and a timer works through the
 * rest in slices. Height changes reach the view through reportSize().
 */
#include "LazyLayout.h"
#include "ParagraphPieces.h"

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
#include <utility>

namespace velmor {

using namespace pieces;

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

// Images held by the document, drawn inline at the size their format asks for.
class InlineImages final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    // A missing side follows from the given one and the image's own proportions: height 150 alone,
    // for an image of 400 by 300, gives a width of 150 * 400 / 300 = 200. With neither side given
    // the image's own size counts, which is empty when the image cannot be found.
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const QSizeF natural = imageOf(document, image).size();
        QSizeF size(image.width(), image.height());
        if (size.width() <= 0 && size.height() <= 0)
            return natural;
        // Without a natural height there is no proportion to divide by, and the image is taken as
        // square.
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
    // The document may hold an image resource decoded, as a pixmap, or as the bytes of an image
    // file; bytes are decoded again at every call. Anything else gives a null image, which
    // drawObject() leaves undrawn.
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

// Pixels paragraph `format` is indented by, its list's indent included.
qreal indentOf(const QTextBlock& block, const QTextBlockFormat& format)
{
    // A list's indent adds to the paragraph's own: a paragraph at level 1 in a list at level 2,
    // with an indent width of 40, is moved in by 120 pixels.
    qreal levels = format.indent();
    if (const QTextList* list = block.textList())
        levels += list->format().indent();
    return levels * block.document()->indentWidth();
}

} // namespace

// Tables count too, since a QTextTable is a frame. The root frame itself is always there and is
// not counted.
bool holdsFrames(const QTextDocument& document)
{
    return !document.rootFrame()->childFrames().isEmpty();
}

LazyLayout::LazyLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document)
{
    // The handler is a child of the layout and goes with it.
    registerHandler(QTextFormat::ImageObject, new InlineImages(this));
    // Single-shot with no delay: each slice starts the timer again if work is left, so that events
    // waiting in between get their turn.
    background_.setSingleShot(true);
    background_.setInterval(0);
    connect(&background_, &QTimer::timeout, this, &LazyLayout::continueInBackground);
}

// Between a change to the document and the documentChanged() that reports it, the stored heights
// and flags may be for another number of paragraphs. Block numbers are then no valid index into
// them, so callers give up when this is false.
bool LazyLayout::inStep() const
{
    return blockCount() == document()->blockCount();
}

qreal LazyLayout::pageWidth() const
{
    return document()->pageSize().width();
}

// Wrapped text is as wide as its page. Without a page, or without wrapping, the widest line laid
// out so far counts, so the width can grow as more paragraphs are laid out.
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

// The one way to change the height of an existing paragraph: it keeps heights_, totalHeight_ and
// the sums agreeing. The tree takes only the difference, in logarithmic time. While the sums are
// invalid they are left alone, as rebuildSums() will read the new height anyway.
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

// Adds up the heights before `index` by dropping the lowest set bit each time: for 6 it reads
// entry 6 (paragraphs 4 and 5) and entry 4 (paragraphs 0 to 3). An index equal to the number of
// paragraphs gives the bottom of the last one.
qreal LazyLayout::blockTop(int index) const
{
    if (!sumsValid_)
        rebuildSums();
    long long sum = 0;
    for (std::size_t i = std::size_t(std::clamp(index, 0, blockCount())); i > 0; i -= i & (~i + 1))
        sum += sums_[i];
    return document()->documentMargin() + qreal(sum);
}

// Walks down the tree from the largest power of two that fits, taking a step whenever the
// paragraphs it covers end at or above y. With heights 10, 20, 30 and y 10 below the margin, step
// 2 (30) is too far and step 1 (10) fits, so paragraph 1 is returned: a boundary belongs to the
// paragraph below it. A y outside the text gives the first or last paragraph.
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
    // The width is set only where text wraps on a page of known width; height() counts lines only
    // when it is positive.
    if (document.defaultTextOption().wrapMode() != QTextOption::NoWrap &&
        document.pageSize().width() > 0)
        width = document.pageSize().width() - 2 * document.documentMargin();
}

// Guesses the lines from the number of characters at average width. 200 characters of 8 pixels on
// 600 usable ones make 2.67, so 3 lines; at 16 pixels a line and 4 of margins that is 52. Rounded
// up to whole pixels, as the heights from a real layout are.
int LazyLayout::Estimate::height(const QTextBlock& block) const
{
    // Paragraphs share a few formats: a new document of a million paragraphs
    // is estimated without reading a million formats.
    if (block.blockFormatIndex() != formatIndex) {
        formatIndex = block.blockFormatIndex();
        const QTextBlockFormat format = block.blockFormat();
        sideMargins = format.leftMargin() + format.rightMargin();
        verticalMargins = format.topMargin() + format.bottomMargin();
    }
    qreal lines = 1;
    if (width > 0) {
        // Margins wider than the page would leave nothing, or less, to divide by; one character's
        // width is the least.
        const qreal usable = std::max(width - sideMargins, characterWidth);
        lines = std::max<qreal>(1, std::ceil(block.length() * characterWidth / usable));
    }
    return int(std::ceil(lines * lineHeight + verticalMargins));
}

// --- laying out ----------------------------------------------------------------

qreal LazyLayout::layOutLines(const QTextBlock& block, QTextLayout& layout, bool firstLine, qreal y)
{
    const QTextDocument* doc = document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(direction);
    // Alignment is stored relative to the reading direction, so a leading alignment must be turned
    // into right for right-to-left text.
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
        // Leading is part of the line's height here, as it is in the line spacing the estimates
        // are made from.
        line.setLeadingIncluded(true);
        const qreal firstIndent = firstLine ? format.textIndent() : 0;
        line.setLineWidth(std::max<qreal>(1, width - firstIndent));
        // In right-to-left text the indent belongs on the right: the line is already narrower by
        // it, so leaving its left edge in place moves the right edge in.
        line.setPosition(QPointF(direction == Qt::RightToLeft ? left : left + firstIndent, y));
        y += format.lineHeight(line.height(), 1);
        widest = std::max(widest, left + firstIndent + line.naturalTextWidth() + right);
    }
    layout.endLayout();
    // Only ever raised here, since narrower text elsewhere says nothing about the widest line;
    // documentChanged() sets it back when everything is laid out again.
    widest_ = std::max(widest_, widest);
    return y;
}

// Returns the pieces of a long paragraph, each with a height that is either real or an estimate
// above zero. The paragraph is cut anew when the pieces do not add up to its text, whose length
// leaves out the separator that block.length() counts. Pieces that have a height already keep it,
// even when dirty.
Pieces& LazyLayout::preparePieces(const QTextBlock& block, Source& source)
{
    Pieces* pieces = piecesOf(block);
    if (!pieces || pieces->length() != block.length() - 1)
        pieces = &piecesFor(block, source.text());
    auto unestimated = [](const Piece& piece) { return piece.dirty && piece.height <= 0; };
    if (std::none_of(pieces->list.begin(), pieces->list.end(), unestimated))
        return *pieces;
    if (pieces->heightPerCharacter <= 0) {
        // Taken from the paragraph itself, which the document's font and width
        // tell little about: its runs may be larger, or its text narrower.
        qreal height = 0;
        long long characters = 0;
        for (const Piece& piece : pieces->list) {
            if (!piece.dirty) {
                height += piece.height;
                characters += piece.length;
            }
        }
        // Nothing in the paragraph has been laid out yet, so its first piece is, as a sample. If
        // 2000 characters come out 400 pixels high, that is 0.2 a character, and a piece of 1500
        // gets an estimate of 300.
        if (characters == 0) {
            Piece& sample = pieces->list.front();
            layOutPiece(block, sample, source);
            height = sample.height;
            characters = sample.length;
        }
        pieces->heightPerCharacter = height / qreal(std::max<long long>(1, characters));
    }
    for (Piece& piece : pieces->list)
        if (unestimated(piece))
            piece.height = std::max<qreal>(1, piece.length * pieces->heightPerCharacter);
    return *pieces;
}

// Gives the piece a layout of its own whose lines start at y 0; where the piece stands in the
// paragraph is kept in its `top`. The tops of the pieces after it and the paragraph's height are
// out of date from here until settlePieces() is called.
void LazyLayout::layOutPiece(const QTextBlock& block, Piece& piece, Source& source)
{
    piece.layout = std::make_unique<QTextLayout>(source.text().mid(piece.start, piece.length),
                                                 document()->defaultFont());
    piece.layout->setFormats(source.formatsOf(piece.start, piece.length));
    const qreal height = layOutLines(block, *piece.layout, piece.start == 0, 0);
    // Noted separately from the total height: one piece may grow by what another shrinks, or the
    // difference may vanish in rounding, and the view must still be redrawn.
    piecesMoved_ = piecesMoved_ || height != piece.height;
    piece.height = height;
    piece.dirty = false;
    // The count of characters left is approximate, so it is kept from falling below zero.
    dirtyCharacters_ = std::max<long long>(0, dirtyCharacters_ - piece.length);
}

// Stacks the pieces from the top margin down, takes the paragraph's height from the result and,
// once no piece is dirty, marks the paragraph clean. Must follow any change to the height of a
// piece.
void LazyLayout::settlePieces(const QTextBlock& block, int index, Pieces& pieces)
{
    const QTextBlockFormat format = block.blockFormat();
    qreal y = format.topMargin();
    bool dirty = false;
    for (Piece& piece : pieces.list) {
        piece.top = y;
        y += piece.height;
        dirty = dirty || piece.dirty;
    }
    // The text is kept only as long as pieces remain to be laid out from it.
    if (!dirty)
        pieces.text = QString();
    // The flag is checked so that a paragraph that was clean already is not subtracted from
    // dirtyBlocks_ a second time.
    if (!dirty && dirty_[std::size_t(index)]) {
        dirty_[std::size_t(index)] = 0;
        // What is left of the count at this point is drift: a paragraph counted whole includes its
        // separator, which its pieces do not.
        if (--dirtyBlocks_ == 0)
            dirtyCharacters_ = 0;
    }
    setHeight(index, int(std::ceil(y + format.bottomMargin())));
}

// Lays out the dirty pieces from `first` to `last`, both included; a `last` beyond the end means
// all the rest. With `slice` it stops once the time is used up, but only after a piece is done, so
// that each call gets further.
void LazyLayout::layOutPieces(const QTextBlock& block, int index, std::size_t first,
                              std::size_t last, const QElapsedTimer* slice)
{
    // May finish the work by itself: a short paragraph is laid out whole here, and has no pieces
    // afterwards.
    prepareBlock(block, index);
    Pieces* pieces = piecesOf(block);
    if (!pieces || !dirty_[std::size_t(index)])
        return;
    Source source(block);
    const qreal top = blockTop(index);
    qreal moved = 0; // by the pieces laid out before this one
    for (std::size_t i = first; i <= last && i < pieces->list.size(); ++i) {
        Piece& piece = pieces->list[i];
        if (!piece.dirty)
            continue;
        const qreal estimate = piece.height;
        layOutPiece(block, piece, source);
        // The tops still date from before this loop, hence `moved`. Two pieces estimated at 100
        // each, the first turning out 120, give a move of 20 at 100; the second's old bottom is
        // then reported as 220, in the coordinates that hold after the first move.
        noteMove(top + piece.top + moved + estimate, piece.height - estimate);
        moved += piece.height - estimate;
        if (slice && slice->elapsed() >= SliceMilliseconds)
            break;
    }
    settlePieces(block, index, *pieces);
}

// Lays out the pieces that show between `from` and `to`, measured from the paragraph's top. Their
// number is not known beforehand: an estimate that proves too high brings further pieces into the
// range, so the loop goes by the real heights as it goes along.
void LazyLayout::layOutPiecesBetween(const QTextBlock& block, int index, qreal from, qreal to)
{
    prepareBlock(block, index);
    Pieces* pieces = piecesOf(block);
    if (!pieces || !dirty_[std::size_t(index)])
        return;
    Source source(block);
    auto& list = pieces->list;
    // A piece laid out now may grow or shrink: those after it are placed
    // below it as they are reached.
    std::size_t i = pieces->indexAtY(from);
    if (list[i].dirty && list[i].top < from) {
        // What is shown of a piece that starts above it stays where it is: an
        // estimated piece above takes up the difference.
        const qreal estimate = list[i].height;
        layOutPiece(block, list[i], source);
        // The nearest dirty piece above pays: if the piece comes out 340 instead of 320, an
        // estimate of 300 above it becomes 280, and the bottom of the piece stays put. Pieces
        // already laid out have real heights and are passed over; the corrected one is put right
        // when its turn comes.
        for (std::size_t j = i; j-- > 0;) {
            if (list[j].dirty) {
                list[j].height = std::max<qreal>(1, list[j].height - (list[i].height - estimate));
                break;
            }
        }
        // Needed before the loop below, which starts from the piece's corrected top.
        settlePieces(block, index, *pieces);
    }
    qreal y = list[i].top;
    for (; i < list.size() && y <= to; ++i) {
        if (list[i].dirty)
            layOutPiece(block, list[i], source);
        list[i].top = y;
        y += list[i].height;
    }
    settlePieces(block, index, *pieces);
}

// Records that what lay below `bottomBefore` moved by `by` pixels. reportSize() passes the moves
// on in the order they were noted, and each is in the coordinates left by those before it.
void LazyLayout::noteMove(qreal bottomBefore, qreal by)
{
    if (by == 0)
        return;
    movedSinceTold_.emplace_back(bottomBefore, by);
    // The idle-time pass tells the view now and then, not at every move.
    if (!inBackground_)
        reportSizeLater();
}

// Lays out a whole paragraph, long or short, and leaves it clean. Costs nothing for a clean one,
// so callers need not check.
void LazyLayout::layOutBlock(const QTextBlock& block, int index)
{
    if (!dirty_[std::size_t(index)])
        return;
    if (isLong(block)) {
        layOutPieces(block, index, 0, std::size_t(-1));
        return;
    }
    // The paragraph was long once and has been shortened. Its pieces must go, as the other methods
    // take their presence to mean that the block's own layout is not in use. The block is copied
    // because the parameter is const; the copy refers to the same paragraph.
    if (piecesOf(block))
        QTextBlock(block).setUserData(nullptr);
    const QTextBlockFormat format = block.blockFormat();
    // The lines themselves start below the top margin, unlike those of a piece, so only the bottom
    // margin is still to be added.
    const qreal height =
        layOutLines(block, *block.layout(), true, format.topMargin()) + format.bottomMargin();
    dirty_[std::size_t(index)] = 0;
    --dirtyBlocks_;
    dirtyCharacters_ = std::max<long long>(0, dirtyCharacters_ - block.length());
    if (dirtyBlocks_ == 0)
        dirtyCharacters_ = 0;
    setHeight(index, int(std::ceil(height)));
}

// Makes a paragraph's position and height usable at little cost: a short one is laid out in full,
// a long one is only cut and estimated, with at most a sample piece laid out. A long paragraph
// therefore usually stays dirty after this.
void LazyLayout::prepareBlock(const QTextBlock& block, int index)
{
    if (!dirty_[std::size_t(index)])
        return;
    if (!isLong(block)) {
        layOutBlock(block, index);
        return;
    }
    // Cut for the first time, the paragraph's estimate becomes its pieces'.
    const int before = heights_[std::size_t(index)];
    Source source(block);
    settlePieces(block, index, preparePieces(block, source));
    // The paragraph's own top does not depend on its height, so its old bottom can still be worked
    // out after the change.
    noteMove(blockTop(index) + before, heights_[std::size_t(index)] - before);
}

void LazyLayout::layOutParagraph(const QTextBlock& block)
{
    if (block.isValid() && inStep())
        layOutBlock(block, block.blockNumber());
}

// Lays out just the piece that holds the position, or the whole paragraph if it is short. Pieces
// above it may still have estimated heights.
void LazyLayout::layOutAround(const QTextBlock& block, int positionInBlock)
{
    if (!block.isValid() || !inStep())
        return;
    const int index = block.blockNumber();
    prepareBlock(block, index);
    if (const Pieces* pieces = piecesOf(block)) {
        const std::size_t i = pieces->indexAt(positionInBlock);
        layOutPieces(block, index, i, i);
    }
}

void LazyLayout::layOutAll()
{
    // Asked at every keystroke by the line count, which finds it done.
    if (!inStep() || dirtyBlocks_ == 0)
        return;
    // No paragraph before firstDirty_ is dirty, so the search starts there, and it ends as soon as
    // the count of dirty ones reaches zero.
    QTextBlock block = document()->findBlockByNumber(firstDirty_);
    for (int i = firstDirty_; dirtyBlocks_ > 0 && block.isValid(); ++i, block = block.next())
        layOutBlock(block, i);
    firstDirty_ = blockCount();
    reportSizeLater();
}

// Work small enough is done at once; otherwise the timer takes over. Starting a timer that is
// already running only restarts it.
void LazyLayout::layOutIfLittle()
{
    if (dirtyBlocks_ > 0 && dirtyCharacters_ <= LittleToLayOut)
        layOutAll();
    if (dirtyBlocks_ > 0)
        background_.start();
}

// One slice of the idle-time work. It resumes at firstDirty_, goes on until the time is up, and
// leaves firstDirty_ at the first paragraph not finished.
void LazyLayout::continueInBackground()
{
    if (!inStep() || dirtyBlocks_ == 0)
        return;
    QElapsedTimer slice;
    slice.start();
    const long long before = totalHeight_;
    piecesMoved_ = false;
    // Holds back the reports noteMove() would otherwise queue; the moves gather until the telling
    // below.
    inBackground_ = true;
    QTextBlock block = document()->findBlockByNumber(firstDirty_);
    int i = firstDirty_;
    while (dirtyBlocks_ > 0 && block.isValid()) {
        // A long paragraph is laid out a piece at a time, so that even one of
        // many megabytes leaves input waiting no longer than a slice.
        const bool long_ = isLong(block);
        if (long_) {
            layOutPieces(block, i, 0, std::size_t(-1), &slice);
        } else {
            const int height = heights_[std::size_t(i)];
            layOutBlock(block, i);
            noteMove(blockTop(i) + height, heights_[std::size_t(i)] - height);
        }
        // The slice ended inside a long paragraph, so `i` must stay on it for the next one to
        // carry on.
        if (dirty_[std::size_t(i)])
            break;
        ++i;
        block = block.next();
        // The clock is read after each long paragraph but only at every sixteenth number
        // otherwise, as a short one takes little time.
        if ((long_ || (i & 15) == 0) && slice.elapsed() >= SliceMilliseconds)
            break;
    }
    inBackground_ = false;
    firstDirty_ = std::min(i, blockCount());
    // Gathered over several slices, since a slice that moved something may not be one that tells
    // the view.
    movedInBackground_ = movedInBackground_ || totalHeight_ != before || piecesMoved_;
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

// Marks paragraphs `from` up to but not including `to` as dirty. `fresh` replaces their heights by
// estimates; otherwise only those with height 0, just inserted, get one. With `wholeParagraphs`
// false the pieces stay as followEdit() left them, so that an edit does not cost a long paragraph
// its other pieces.
void LazyLayout::invalidate(int from, int to, bool fresh, bool wholeParagraphs)
{
    const Estimate estimate(*document());
    QTextBlock block = document()->findBlockByNumber(from);
    for (int i = from; i < to && block.isValid(); ++i, block = block.next()) {
        block.clearLayout();
        Pieces* pieces = piecesOf(block);
        const bool wasDirty = dirty_[std::size_t(i)];
        if (!wasDirty) {
            dirty_[std::size_t(i)] = 1;
            ++dirtyBlocks_;
        }
        if (pieces) {
            pieces->text = QString(); // it changed
            // Those of its pieces that were dirty already are counted already.
            const int dirtyBefore = wasDirty ? dirtyLength(*pieces) : 0;
            if (wholeParagraphs) {
                // Each keeps its height as its estimate until laid out again.
                for (Piece& piece : pieces->list) {
                    piece.dirty = true;
                    piece.layout.reset();
                }
                // The old ratio may come from another font or width, so the next estimate has to
                // measure again.
                pieces->heightPerCharacter = 0;
            }
            // Only the increase is added: a dirty paragraph with 500 of its 2000 characters left
            // to lay out adds 1500 when all its pieces become dirty.
            dirtyCharacters_ += std::max(0, dirtyLength(*pieces) - dirtyBefore);
        } else {
            dirtyCharacters_ += block.length();
        }
        if (fresh || heights_[std::size_t(i)] == 0)
            setHeight(i, estimate.height(block));
    }
    firstDirty_ = std::min(firstDirty_, from);
}

// Called by the document after each change, and when its page or fonts change the layout as a
// whole. Brings the stored heights and flags to the new number of paragraphs, marks those touched
// as dirty, lays them out if they are few, and has the view redraw from the change down.
void LazyLayout::documentChanged(int position, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    if (holdsFrames(*doc)) {
        // Only Qt's layout draws tables and frames: hand the document over to
        // it once this change is done with.
        QMetaObject::invokeMethod(
            doc,
            [doc] {
                // Looked at again because the frame may have been removed, or the layout
                // exchanged, before the queued call runs. The document is the call's context and
                // the layout is not captured, as setting another layout deletes this one.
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
    // The top has to be read before the heights are changed below. If it is not known, everything
    // is redrawn.
    const bool placed = first < oldCount && sumsValid_;
    QRectF before = placed ? QRectF(0, blockTop(first), 1e9, 1e9) : QRectF(0, 0, 1e9, 1e9);

    // The reported change does not fit the stored entries, so they are thrown away and every
    // paragraph is estimated afresh.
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
        // With equal numbers the entries still match one to one and the heights stay as estimates.
        // Otherwise the old ones are first taken out of the totals and then exchanged for zeros,
        // which invalidate() takes as new: it estimates and counts them.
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
                // Within a long paragraph what changed begins on the line
                // before the edit at the earliest (a word may move up to it).
                const int from = std::max(0, position - firstBlock.position() - 1);
                // The old lines tell where the redraw can begin, so they are read before
                // followEdit() is given the pieces to change.
                if (const Piece& piece = pieces->list[pieces->indexAt(from)];
                    piece.layout && placed) {
                    const int line =
                        piece.layout->lineForTextPosition(from - piece.start).lineNumber();
                    if (line >= 0)
                        before.moveTop(before.top() + piece.top +
                                       piece.layout->lineAt(std::max(0, line - 1)).y());
                }
                const int dirtyBefore = dirtyLength(*pieces);
                followEdit(*pieces, firstBlock.text(), position - firstBlock.position(),
                           charsRemoved, charsAdded);
                wholeParagraphs = false;
                // For a paragraph already dirty, invalidate() sees only the pieces as they are
                // after followEdit(), so the increase is added here. For a clean one, invalidate()
                // counts all that is dirty itself.
                if (dirty_[std::size_t(first)])
                    dirtyCharacters_ += std::max(0, dirtyLength(*pieces) - dirtyBefore);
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

// A query that may lay out: it is const for its callers, yet prepares the paragraph first, so a
// short one gets its real height and a long one may still have an estimate. Returns an empty
// rectangle when the block is invalid or the stored heights are out of step.
QRectF LazyLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || !inStep())
        return {};
    const int index = block.blockNumber();
    const_cast<LazyLayout*>(this)->prepareBlock(block, index);
    const qreal top = blockTop(index);
    // Qt's own code reads the lines of a block relative to this position. A paragraph in pieces
    // does not use the block's layout.
    if (!piecesOf(block))
        block.layout()->setPosition(QPointF(0, top));
    return QRectF(0, top, contentWidth(), heights_[std::size_t(index)]);
}

// Finds the paragraph by its height sums, then the part, then the line, and asks that line for the
// character. A fuzzy hit always gets a position: beside or below the text it is the nearest on the
// line chosen.
int LazyLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (heights_.empty() || !inStep())
        return -1;
    const int index = blockAt(point.y());
    const QTextBlock block = document()->findBlockByNumber(index);
    const QRectF bounds = blockBoundingRect(block);
    const QPointF inBlock = point - bounds.topLeft();
    if (const Pieces* pieces = piecesOf(block)) {
        // Laying a piece out moves only those below it.
        const std::size_t at = pieces->indexAtY(inBlock.y());
        const_cast<LazyLayout*>(this)->layOutPieces(block, index, at, at);
    }
    // Takes the last part that begins at or above the point; a point in the top margin falls to
    // the first.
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
    // The last line stands in for a point below all of them.
    QTextLine line = hit.layout->lineAt(lines - 1);
    for (int i = 0; i < lines; ++i) {
        const QTextLine candidate = hit.layout->lineAt(i);
        if (local.y() < candidate.y() + candidate.height()) {
            line = candidate;
            break;
        }
    }
    // An exact hit must be on the text itself, not in the empty rest of the line.
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return block.position() + hit.start + line.xToCursor(local.x());
}

// The caret's place in document coordinates. The piece around the position is laid out first;
// where no line can be found, a small mark at the paragraph's top is returned instead.
QRectF LazyLayout::caretRect(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QRectF bounds = blockBoundingRect(block);
    const int inBlock = position - block.position();
    const_cast<LazyLayout*>(this)->layOutAround(block, inBlock);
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
        prepareBlock(block, index);
        if (piecesOf(block) && dirty_[std::size_t(index)]) {
            // Only the pieces shown, and the first for a list item's marker.
            if (block.textList())
                layOutPieces(block, index, 0, 0);
            layOutPiecesBetween(block, index, clip.top() - top, clip.bottom() - top);
        }
        drawBlock(painter, context, block, top);
        // Read after the paragraph was laid out, so the next one starts below its real height, not
        // its estimate.
        top += heights_[std::size_t(index)];
    }
    // Queued, so that the view does not resize its scroll bar in the middle of painting.
    if (totalHeight_ != before)
        reportSizeLater();
}

// Paints one paragraph whose top is at `top`, part by part; parts above the clip are skipped and
// the first one below it ends the work.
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
        // A layout adds its own position when it draws. The block's was just set to `top`, which
        // the painter is already moved by, so -top cancels it.
        const QPointF origin = pieces ? QPointF(0, part.top) : QPointF(0, -top);
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& range : context.selections) {
            // Selections are counted from the start of the part: one of 900 to 1200 becomes -100
            // to 200 in a part starting at 1000, and one that lies wholly outside the part is
            // dropped.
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
        // A position where two parts meet belongs to the later one, or the caret would be drawn
        // twice: with parts of 0 to 500 and 500 to 900, position 500 is at 0 of the second. Only
        // the last part takes the caret at its very end.
        if ((caret >= 0 && (caret < part.length || (lastPart && caret <= part.length))) ||
            (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())) {
            // A position below -1 places the caret inside text still being composed: -2 is its
            // start, -5 three characters further.
            const int at = context.cursorPosition < -1
                               ? layout->preeditAreaPosition() - (context.cursorPosition + 2)
                               : caret;
            layout->drawCursor(painter, origin, at, cursorWidth);
        }
        return true;
    });
    painter->restore();
}

// Paints the bullet or number beside the first line, on the side where reading starts. Nothing is
// drawn until the paragraph's first part has lines, which is why draw() lays out the first piece
// of a list item even when it is not in view.
void LazyLayout::drawListMarker(QPainter* painter, const PaintContext& context,
                                const QTextBlock& block, qreal top) const
{
    QTextLine line;
    forEachPart(block, [&](const LayoutPart& part) {
        if (part.start == 0 && part.layout->lineCount() > 0)
            line = part.layout->lineAt(0);
        return false;
    });
    if (!line.isValid())
        return;
    const QTextList* list = block.textList();
    const QTextListFormat::Style style = list->format().style();
    const QTextCharFormat charFormat = block.charFormat();
    const QFontMetricsF metrics(charFormat.font());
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
    // Centres the marker in the height of the font: a bullet of 6 pixels in a font 18 high starts
    // 6 below its top. Text fills the height, so it is not shifted.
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
    // Cleared first, so that a change made by a listener can queue a new report.
    reportPending_ = false;
    const QSizeF size = documentSize();
    if (size != reportedSize_) {
        reportedSize_ = size;
        emit documentSizeChanged(size);
    }
    // The list is emptied before the first signal, so moves noted by a listener wait for the next
    // report instead of changing the list being read.
    for (const auto& [y, by] : std::exchange(movedSinceTold_, {}))
        emit movedBelow(y, by);
}

// -------------------------------------------------------------------------------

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

// Qt's layout also works from the top down as needed, so asking it where the last paragraph is
// makes it lay out all those before it.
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
    // With Qt's layout the last paragraph gets its lines after the others, so its having some
    // stands for the whole.
    const QTextLayout* last = document.lastBlock().layout();
    return last && last->lineCount() > 0;
}

} // namespace velmor

#include "LazyLayout.moc"
