#pragma once
// The editing command of the program's own: deleting the caret's line.

#include <QString>

namespace velmor {

class EditorSurface;

namespace format {

// Deletes the laid-out line that holds the end of the selection, with the line
// break that ends it (of the last line, its text only), without an undo record.
// The caret ends where the line began.
void deleteCaretLine(EditorSurface& editor);

} // namespace format
} // namespace velmor
