#pragma once
// The editing commands of the system's own: deleting the caret's line and
// stepping through the occurrences of a search text.

#include <QString>

namespace velmor {

class EditorSurface;

namespace format {

// Deletes the laid-out line that holds the end of the selection, with the line
// break that ends it (of the last line, its text only), without an undo record.
// The caret ends where the line began.
void deleteCaretLine(EditorSurface& editor);

// Selects the next occurrence of `what` behind the selection, or from the start
// of the text when nothing is selected. Letter case counts, the whole-word rule
// does not apply, and the search never wraps round: with no further occurrence
// nothing changes. Returns whether one was found.
bool findNext(EditorSurface& editor, const QString& what);

} // namespace format
} // namespace velmor
