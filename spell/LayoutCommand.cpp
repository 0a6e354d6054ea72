/*
 * Converts wrong-layout words in the document one character at a time, so that formats survive and
 * the text keeps its length. That equal length is what the rest relies on: offsets the fixer found
 * in a line stay right while earlier words of it are replaced. Each change is also recorded with
 * its old letters, which lets the caller see whether anything was repaired.
 */
#include "LayoutCommand.h"

#include "EditorSurface.h"
#include "Utf16.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace velmor::spell {

void replaceKeepingFormats(QTextDocument& document, int position, const QString& text)
{
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < text.size(); ++i) {
        cursor.setPosition(position + int(i));
        cursor.setPosition(position + int(i) + 1, QTextCursor::KeepAnchor);
        // A character that is the same in both layouts is left untouched.
        if (cursor.selectedText() == text.at(i))
            continue;
        // The format of a selection is that of its last character: this one.
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(QString(text.at(i)), format);
    }
}

namespace {

void apply(QTextDocument& document, int blockPosition, const QString& blockText,
           const std::vector<layoutfix::WordFix>& fixes, std::vector<ChangedWord>& changed)
{
    for (const layoutfix::WordFix& fix : fixes) {
        const QString after = toQString(fix.replacement);
        const int position = blockPosition + int(fix.start);
        // Both texts have the same length, so the old one can later be put back by the same
        // one-for-one replacement. blockText is a copy from before the repair.
        changed.push_back({position, blockText.mid(qsizetype(fix.start), after.size()), after});
        replaceKeepingFormats(document, position, after);
    }
}

} // namespace

std::vector<ChangedWord> fixLayoutAtCaret(EditorSurface& editor, layoutfix::LayoutFixer& fixer)
{
    QTextDocument& document = *editor.document();
    const QTextCursor caret = editor.control()->textCursor();
    std::vector<ChangedWord> changed;
    // Lives until the function returns, so the words of all selected lines fall into one undo
    // step.
    const EditorSurface::UndoStep step(editor);

    if (caret.hasSelection()) {
        const int from = caret.selectionStart();
        const int to = caret.selectionEnd();
        // A line at a time: the words around a word never reach past its line.
        for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
             block = block.next()) {
            const int start = std::max(from, block.position());
            // A block's length counts its paragraph separator, hence the 1 taken off. For a
            // selection from 5 to 30, a block at 0 of length 20 gives 5 to 19, and the next, at 20
            // of length 15, gives 20 to 30.
            const int end = std::min(to, block.position() + block.length() - 1);
            // An empty line, or a selection that begins at the very end of one, has nothing to
            // repair.
            if (start >= end)
                continue;
            const QString text = block.text().mid(start - block.position(), end - start);
            apply(document, start, text, fixer.find(utf16View(text)), changed);
        }
        return changed;
    }

    const QTextBlock block = caret.block();
    const QString line = block.text().left(caret.position() - block.position());
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return changed;
    // The line's words tell the doubtful ones; failing that, the user asked.
    for (const layoutfix::WordFix& fix : fixer.find(utf16View(line))) {
        // Only the fix ending where the last word ends is applied. In "ghbdtn vbh " end is 10: a
        // fix at 7 of 3 letters matches, while one at 0 of 6 letters is left alone.
        if (qsizetype(fix.start + fix.replacement.size()) == end) {
            apply(document, block.position(), line, {fix}, changed);
            return changed;
        }
    }
    const layoutfix::WordFix asked = fixer.judgeWordBefore(utf16View(line), std::size_t(end), true);
    if (!asked.replacement.empty())
        apply(document, block.position(), line, {asked}, changed);
    return changed;
}

} // namespace velmor::spell
