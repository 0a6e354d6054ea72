#pragma once
// How the lazy layout (LazyLayout.h) keeps a long paragraph: in pieces, each a
// QTextLayout of its own, held with the paragraph's block. A piece is laid
// out when it is shown, asked about or reached by the idle-time pass; until
// then it has a height estimated from those of the paragraph laid out first.

#include <QStringView>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace velmor::pieces {

// A paragraph longer than this is laid out in pieces of about PieceLength
// characters, each a QTextLayout of its own: Qt lays a paragraph out whole
// whenever it changes, and an unbroken word in quadratic time, so a keystroke
// in a paragraph of a megabyte would take a second. A piece ends after a space
// where one comes within PieceSlack characters, so that it ends where a line
// would.
constexpr int LongParagraph = 4096;
constexpr int PieceLength = 2048;
constexpr int PieceSlack = 256;

// A piece is laid out (has a layout) or dirty, never both: one not laid out
// has an estimated height, or none yet (0).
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
    // What a character of this paragraph takes of its height, as its first
    // laid-out pieces found; 0 when not known yet. Kept while the pieces are,
    // so that estimates made now and later agree and what is shown does not
    // move when more of the paragraph is laid out.
    qreal heightPerCharacter = 0;
    // The paragraph's text while pieces of it are left to lay out (null when
    // not read), so that each slice of the idle-time pass does not copy it.
    QString text;
    int length() const { return list.empty() ? 0 : list.back().start + list.back().length; }
    // The piece holding `positionInBlock`: the last that starts at or before it.
    std::size_t indexAt(int positionInBlock) const;
    // The piece at `y` below the paragraph's top: the last that starts at or above it.
    std::size_t indexAtY(qreal y) const;
};

// What laying out pieces of one paragraph reads of it, read once however many
// pieces are laid out together: a paragraph of a megabyte is costly to copy.
class Source
{
public:
    explicit Source(const QTextBlock& block) : block_(block) {}
    const QString& text();
    // The character formats of the paragraph's runs, positions in the paragraph.
    const QList<QTextLayout::FormatRange>& formats();
    // Those of [start, start + length), positions in that range.
    QList<QTextLayout::FormatRange> formatsOf(int start, int length);

private:
    QTextBlock block_;
    QString text_;
    QList<QTextLayout::FormatRange> formats_;
    bool textRead_ = false;
    bool formatsRead_ = false;
};

inline Pieces* piecesOf(const QTextBlock& block)
{
    return dynamic_cast<Pieces*>(block.userData());
}

inline bool isLong(const QTextBlock& block)
{
    return block.isValid() && block.length() - 1 > LongParagraph;
}

// The pieces of `block` as its text now is, made when it has none that fit.
Pieces& piecesFor(const QTextBlock& block, QStringView text);

// The pieces an edit of [from, from + removed) into `added` characters reached
// are cut again and laid out again; those after it only move.
void followEdit(Pieces& pieces, QStringView text, int from, int removed, int added);

int dirtyLength(const Pieces& pieces);

// The layouts that hold a paragraph's lines, each with where it starts in the
// paragraph and how far below the paragraph's top. Pieces not laid out yet
// are passed over.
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
LayoutPart partAt(const QTextBlock& block, int positionInBlock);

} // namespace velmor::pieces
