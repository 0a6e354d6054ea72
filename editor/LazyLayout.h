#pragma once
// The editor's document layout. Qt's own layout places every paragraph of the
// document, and places every following one again after an edit, in
// fixed-point coordinates that end at 33.5 million pixels: a keystroke at the
// start of a long document moves the whole rest of it, and a document of a
// hundred megabytes cannot be shown at all. This one lays out a paragraph only
// when it is shown, asked about or reached by an idle-time pass, keeps the
// heights of the paragraphs in a tree of sums so that a paragraph's place is
// found without walking those before it, and estimates the height of what is
// not laid out yet. A long paragraph is laid out the same way a piece at a
// time (ParagraphPieces.h), so that showing one of a megabyte lays out only
// the screenful shown; when what is laid out later above the view comes out
// taller or shorter than estimated, the view goes along (movedBelow) and
// what it shows stays where it is. Rich text keeps what the editor shows of
// it: character formats, paragraph alignment, indents and margins, list
// markers and images.
// Tables and frames are Qt's layout's alone; a document that holds any keeps it.

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QSizeF>
#include <QTimer>

#include <functional>
#include <vector>

class QKeyEvent;
class QTextBlock;
class QTextDocument;
class QTextEdit;
class QTextLayout;
class QTextLine;

namespace velmor {

namespace pieces {
struct Piece;
class Pieces;
class Source;
} // namespace pieces

class LazyLayout final : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit LazyLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    // Lays the paragraph out if it is not yet.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Where the caret at document position `position` is drawn.
    QRectF caretRect(int position) const;

    // Whether every paragraph is laid out as the document now is.
    bool complete() const { return dirtyBlocks_ == 0; }
    // Lays out now every paragraph that is not laid out yet.
    void layOutAll();
    // Lays out what is not laid out yet of paragraph `block`: all of it, or
    // what holds `positionInBlock` (one piece of a long paragraph).
    void layOutParagraph(const QTextBlock& block);
    void layOutAround(const QTextBlock& block, int positionInBlock);

signals:
    // The layout moved what was at or below document height `y` by `by`
    // pixels: what it laid out above there came out taller or shorter than
    // estimated. Told after the new document size, in order.
    void movedBelow(qreal y, qreal by);

protected:
    void documentChanged(int position, int charsRemoved, int charsAdded) override;

private:
    int blockCount() const { return int(heights_.size()); }
    // Whether the kept heights describe the document's paragraphs as they are
    // (not while the document reports a change it has not handed here yet).
    bool inStep() const;
    // Lays paragraph `index` out whole.
    void layOutBlock(const QTextBlock& block, int index);
    // Makes paragraph `index` ready to be placed and asked about: a short one
    // is laid out, a long one is cut into pieces, those not laid out yet
    // with an estimated height.
    void prepareBlock(const QTextBlock& block, int index);
    // Lays `layout` out as (part of) `block`, its first line at `y`; gives the
    // height below its last line.
    qreal layOutLines(const QTextBlock& block, QTextLayout& layout, bool firstLine, qreal y);
    // The pieces of long paragraph `block` as its text now is, each laid out
    // or with an estimated height.
    pieces::Pieces& preparePieces(const QTextBlock& block, pieces::Source& source);
    void layOutPiece(const QTextBlock& block, pieces::Piece& piece, pieces::Source& source);
    // Lays out pieces [first, last] of long paragraph `index` that are not
    // yet, in order, until `slice` is over if one is given.
    void layOutPieces(const QTextBlock& block, int index, std::size_t first, std::size_t last,
                      const QElapsedTimer* slice = nullptr);
    // Lays out the pieces of long paragraph `index` that reach into [from, to]
    // below its top, placing each below those laid out before it.
    void layOutPiecesBetween(const QTextBlock& block, int index, qreal from, qreal to);
    // Places the pieces one below the other and gives the paragraph their
    // height; it is laid out once none is left dirty.
    void settlePieces(const QTextBlock& block, int index, pieces::Pieces& pieces);
    // Marks paragraphs [from, to) to be laid out again; `fresh` ones get an
    // estimated height; the pieces of long ones are all laid out again when
    // `wholeParagraphs`.
    void invalidate(int from, int to, bool fresh, bool wholeParagraphs);
    // The height of a paragraph not laid out yet, from its length.
    struct Estimate
    {
        explicit Estimate(const QTextDocument& document);
        int height(const QTextBlock& block) const;
        qreal characterWidth = 1;
        qreal lineHeight = 1;
        qreal width = 0; // none: no wrapping
        // The margins of the block format last asked about.
        mutable int formatIndex = -1;
        mutable qreal sideMargins = 0;
        mutable qreal verticalMargins = 0;
    };
    void setHeight(int index, int height);
    // The paragraph at document height `y` and the top of paragraph `index`.
    int blockAt(qreal y) const;
    qreal blockTop(int index) const;
    void rebuildSums() const;
    qreal pageWidth() const;
    qreal contentWidth() const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                   qreal top) const;
    void drawListMarker(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                        qreal top) const;
    // A slice of the idle-time layout of what is not shown.
    void continueInBackground();
    // Tells the view of a new document size, once the work that changed it is done.
    void reportSizeLater();
    void reportSize();
    // Lays out what a change left when that is little, as Qt's own layout does,
    // so that small documents are always laid out whole.
    void layOutIfLittle();

    // Height of each paragraph in whole pixels, laid out or estimated.
    std::vector<int> heights_;
    // Paragraphs whose lines are missing or out of date.
    std::vector<unsigned char> dirty_;
    int dirtyBlocks_ = 0;
    // Characters of those paragraphs, about.
    long long dirtyCharacters_ = 0;
    // No paragraph before this one is dirty.
    int firstDirty_ = 0;
    // Binary indexed tree over heights_; rebuilt when paragraphs come or go.
    mutable std::vector<long long> sums_;
    mutable bool sumsValid_ = false;
    long long totalHeight_ = 0;
    // The widest laid-out line, for the horizontal scroll bar without wrapping.
    qreal widest_ = 0;
    QSizeF reportedSize_;
    bool reportPending_ = false;
    QTimer background_;
    QElapsedTimer lastTold_;
    bool movedInBackground_ = false;
    // A piece was laid out to another height than its estimate.
    bool piecesMoved_ = false;
    bool inBackground_ = false;
    // What laying out moved since the view was last told: where the
    // paragraph or piece laid out ended before, and by how much, in order.
    std::vector<std::pair<qreal, qreal>> movedSinceTold_;
    void noteMove(qreal bottomBefore, qreal by);
};

// The laid-out lines of a paragraph, wherever the layout keeps them: a long
// paragraph is laid out in pieces of its own, not in the block's QTextLayout.
int paragraphLineCount(const QTextBlock& block);
// Line `index` of the paragraph: the line and the position in the paragraph
// its layout starts at.
std::pair<QTextLine, int> paragraphLine(const QTextBlock& block, int index);
// The line holding `positionInBlock`, or -1 when the paragraph is not laid out.
int paragraphLineAt(const QTextBlock& block, int positionInBlock);

// Qt's text control places and moves the caret by the block's own QTextLayout,
// which a long paragraph leaves empty: these follow its pieces instead. The
// first makes `edit` scroll to and repaint such a caret where it is; the second
// takes a key pressed there: it moves the caret a line up or down or to an end
// of its line itself, and passes any other key on to `passOn` in a way that
// does not make Qt lay the whole paragraph out. It says whether it took the key.
void followCaretsInLongParagraphs(QTextEdit& edit);
bool keyInLongParagraph(QTextEdit& edit, QKeyEvent& event,
                        const std::function<void(QKeyEvent&)>& passOn);

// Whether the document holds tables or other frames.
bool holdsFrames(const QTextDocument& document);
// The layout a document is shown with: the lazy one unless it holds tables or frames.
void installDocumentLayout(QTextDocument& document);
// Lays the whole document out now / whether it is laid out whole.
void layOutWholeDocument(const QTextDocument& document);
bool wholeDocumentLaidOut(const QTextDocument& document);

} // namespace velmor
