#include "SpellMarks.h"

#include "Utf16.h"

#include <QScrollBar>
#include <QTextBlock>

namespace velmor::spell {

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
    const int first = edit_.cursorForPosition(view.topLeft()).block().blockNumber();
    const int last = edit_.cursorForPosition(view.bottomRight()).block().blockNumber();
    const QTextCursor caret = edit_.textCursor();

    QList<QTextEdit::ExtraSelection> marks;
    for (QTextBlock block = edit_.document()->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last; block = block.next()) {
        const QString text = block.text();
        for (const WordSpan& word : wordsToCheck(utf16View(text))) {
            const int start = block.position() + int(word.start);
            const int end = start + int(word.length);
            // The word being typed: the caret is in it or right after it.
            if (!caret.hasSelection() && caret.position() >= start && caret.position() <= end)
                continue;
            if (!speller_.isMisspelt(utf16View(text).substr(word.start, word.length)))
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
    for (const WordSpan& word : wordsToCheck(utf16View(text))) {
        if (offset < int(word.start) || offset > int(word.start + word.length))
            continue;
        if (speller_.isMisspelt(utf16View(text).substr(word.start, word.length)))
            return std::pair{block.position() + int(word.start), int(word.length)};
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
