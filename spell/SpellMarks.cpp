#include "SpellMarks.h"

#include "Utf16.h"

#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <utility>

namespace velmor::spell {

namespace {

// A paragraph may be megabytes long, and only what is shown of it needs its
// marks: the words from the blank before `from` to the blank after `to`. A
// word longer than this is cut, as no dictionary knows it anyway.
constexpr int LongestWord = 256;

std::pair<int, int> shownPart(const QString& text, int from, int to)
{
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    for (int i = 0; from > 0 && !text[from - 1].isSpace() && i < LongestWord; ++i)
        --from;
    for (int i = 0; to < text.size() && !text[to].isSpace() && i < LongestWord; ++i)
        ++to;
    return {from, to};
}

} // namespace

SpellMarks::SpellMarks(QTextEdit& edit, Speller& speller) : edit_(edit), speller_(speller)
{
    timer_.setSingleShot(true);
    timer_.setInterval(PauseMs);
    connect(&timer_, &QTimer::timeout, this, &SpellMarks::refresh);
    // The control's own signal follows a document handed to it later (a file opened).
    connect(&edit_, &QTextEdit::textChanged, this, &SpellMarks::schedule);
    connect(&edit_, &QTextEdit::cursorPositionChanged, this, &SpellMarks::schedule);
    connect(edit_.verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::schedule);
    connect(edit_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::schedule);
}

void SpellMarks::setEnabled(bool on)
{
    enabled_ = on;
    timer_.stop();
    if (on)
        refresh();
    else
        edit_.setExtraSelections({});
}

void SpellMarks::schedule()
{
    if (enabled_)
        timer_.start();
}

void SpellMarks::refresh()
{
    timer_.stop();
    if (!enabled_)
        return;
    QTextCharFormat wavy;
    wavy.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wavy.setUnderlineColor(Qt::red);

    const QRect view = edit_.viewport()->rect();
    const QTextCursor top = edit_.cursorForPosition(view.topLeft());
    const QTextCursor bottom = edit_.cursorForPosition(view.bottomRight());
    const QTextCursor caret = edit_.textCursor();

    QList<QTextEdit::ExtraSelection> marks;
    for (QTextBlock block = top.block();
         block.isValid() && block.blockNumber() <= bottom.blockNumber(); block = block.next()) {
        const QString text = block.text();
        // What of a wrapped paragraph is shown: it ends a line beyond the corner.
        const auto [from, to] = shownPart(text, top.position() - block.position(),
                                          bottom.position() - block.position() + LongestWord);
        const std::u16string_view shown = utf16View(text).substr(from, to - from);
        for (const WordSpan& word : wordsToCheck(shown)) {
            const int start = block.position() + from + int(word.start);
            const int end = start + int(word.length);
            // The word being typed: the caret is in it or right after it.
            if (!caret.hasSelection() && caret.position() >= start && caret.position() <= end)
                continue;
            if (!speller_.isMisspelt(shown.substr(word.start, word.length)))
                continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(edit_.document());
            mark.cursor.setPosition(start);
            mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
            mark.format = wavy;
            marks.append(mark);
        }
    }
    edit_.setExtraSelections(marks);
}

std::optional<std::pair<int, int>> SpellMarks::misspeltWordAt(int position) const
{
    const QTextBlock block = edit_.document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const QString text = block.text();
    const int offset = position - block.position();
    const auto [from, to] = shownPart(text, offset, offset);
    const std::u16string_view around = utf16View(text).substr(from, to - from);
    for (const WordSpan& word : wordsToCheck(around)) {
        if (offset < from + int(word.start) || offset > from + int(word.start + word.length))
            continue;
        if (speller_.isMisspelt(around.substr(word.start, word.length)))
            return std::pair{block.position() + from + int(word.start), int(word.length)};
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::pair<int, int>> SpellMarks::marks() const
{
    std::vector<std::pair<int, int>> out;
    for (const QTextEdit::ExtraSelection& mark : edit_.extraSelections())
        out.emplace_back(mark.cursor.selectionStart(),
                         mark.cursor.selectionEnd() - mark.cursor.selectionStart());
    return out;
}

} // namespace velmor::spell
