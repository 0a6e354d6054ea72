#include "EditCommands.h"

#include "EditorSurface.h"

namespace velmor::format {

void deleteCaretLine(EditorSurface& editor)
{
    editor.lines().remove(editor.caretPos().Y);
}

bool findNext(EditorSurface& editor, const QString& what)
{
    // The caret alone does not count: with nothing selected the search starts at 0.
    const int length = editor.selLength();
    const int start = length != 0 ? editor.selStart() + length : 0;
    const int found =
        editor.findText(what, start, editor.documentEnd() - start, EditorSurface::MatchCase);
    if (found < 0)
        return false;
    editor.setFocus();
    editor.setSelStart(found);
    editor.setSelLength(int(what.size()));
    return true;
}

} // namespace velmor::format
