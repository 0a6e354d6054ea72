#pragma once
// Layout repair in the editor: the words of the selection, or the word before
// the caret, that were typed in the wrong layout, converted in place. Each
// character keeps its own format, and the whole repair is one undo step.

#include "LayoutFix.h"

#include <QString>

#include <vector>

class QTextDocument;

namespace velmor {
class EditorSurface;
}

namespace velmor::spell {

// A word the repair changed, in document positions.
struct ChangedWord
{
    int position = 0;
    QString before;
    QString after;
};

// The wrong-layout words of the selection; with no selection, the word
// before the caret (spaces between them skipped), which the user asked about
// and so changes on any evidence.
std::vector<ChangedWord> fixLayoutAtCaret(EditorSurface& editor, layoutfix::LayoutFixer& fixer);

// Replaces the characters from `position` on with `text`, one for one, each
// taking the format of the character it replaces; part of the caller's undo step.
void replaceKeepingFormats(QTextDocument& document, int position, const QString& text);

} // namespace velmor::spell
