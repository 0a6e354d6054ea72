#include "ParagraphPieces.h"

#include "LazyLayout.h"

#include <algorithm>

namespace velmor {

namespace pieces {

namespace {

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

} // namespace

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

std::size_t Pieces::indexAt(int positionInBlock) const
{
    const auto after =
        std::upper_bound(list.begin(), list.end(), positionInBlock,
                         [](int position, const Piece& piece) { return position < piece.start; });
    return after == list.begin() ? 0 : std::size_t(after - list.begin()) - 1;
}

std::size_t Pieces::indexAtY(qreal y) const
{
    const auto after = std::upper_bound(
        list.begin(), list.end(), y, [](qreal at, const Piece& piece) { return at < piece.top; });
    return after == list.begin() ? 0 : std::size_t(after - list.begin()) - 1;
}

const QString& Source::text()
{
    if (textRead_)
        return text_;
    textRead_ = true;
    // Kept with the pieces for those laid out later, until the paragraph
    // changes or is laid out whole.
    Pieces* pieces = piecesOf(block_);
    if (pieces && pieces->text.size() == block_.length() - 1) {
        text_ = pieces->text;
        return text_;
    }
    text_ = block_.text();
    if (pieces)
        pieces->text = text_;
    return text_;
}

const QList<QTextLayout::FormatRange>& Source::formats()
{
    if (!formatsRead_) {
        for (auto it = block_.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            formats_.append({fragment.position() - block_.position(), fragment.length(),
                             fragment.charFormat()});
        }
        formatsRead_ = true;
    }
    return formats_;
}

QList<QTextLayout::FormatRange> Source::formatsOf(int start, int length)
{
    const QList<QTextLayout::FormatRange>& all = formats();
    // The runs are in order: the first that ends after `start` is found by halving.
    auto it = std::upper_bound(all.begin(), all.end(), start,
                               [](int at, const QTextLayout::FormatRange& range) {
                                   return at < range.start + range.length;
                               });
    QList<QTextLayout::FormatRange> own;
    for (; it != all.end() && it->start < start + length; ++it) {
        const int from = std::max(it->start, start);
        const int to = std::min(it->start + it->length, start + length);
        if (from < to)
            own.append({from - start, to - from, it->format});
    }
    return own;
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
} // namespace pieces

using namespace pieces;

namespace {

// Counting or numbering the lines of a long paragraph needs all of it.
void layOutWhole(const QTextBlock& block)
{
    // Only the lazy layout makes pieces, so asking for the layout makes none.
    if (piecesOf(block))
        if (auto* lazy = qobject_cast<LazyLayout*>(block.document()->documentLayout()))
            lazy->layOutParagraph(block);
}

} // namespace

int paragraphLineCount(const QTextBlock& block)
{
    layOutWhole(block);
    int lines = 0;
    forEachPart(block, [&](const LayoutPart& part) {
        lines += part.layout->lineCount();
        return true;
    });
    return lines;
}

std::pair<QTextLine, int> paragraphLine(const QTextBlock& block, int index)
{
    layOutWhole(block);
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
    layOutWhole(block);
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

} // namespace velmor
