/*
 * Removes the line at the caret's row through the editor's lines.
 */
#include "EditCommands.h"

#include "EditorSurface.h"

namespace velmor::format {

void deleteCaretLine(EditorSurface& editor)
{
    editor.lines().remove(editor.caretPos().Y);
}

} // namespace velmor::format
