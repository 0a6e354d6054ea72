#pragma once
// The frame of every selection conversion: read the selection, convert it with
// a pure function, write the result back in its place as an edit that undo
// cannot take back. Each output character keeps the format of the input
// character it came from, so a bold word typed in the wrong layout stays bold.

#include "Converted.h"

namespace velmor {

class EditorSurface;

// Returns the length of the text written back, in editor positions.
int ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion);

// As ConvertSelection; with nothing selected, on the word before the caret
// (its characters back to the previous blank or the start of the line), as
// layout switchers do, leaving the caret behind the converted word.
void ConvertSelectionOrWord(EditorSurface& editor, convert::SelectionConversion conversion);

} // namespace velmor
