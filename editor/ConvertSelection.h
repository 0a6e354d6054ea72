#pragma once
// The frame of every selection conversion: read the selection, convert it with
// a pure function, write the result back in its place as an edit that undo
// cannot take back. Each output character keeps the format of the input
// character it came from, so a bold word typed in the wrong layout stays bold.

#include "Converted.h"

namespace velmor {

class EditorSurface;

void ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion);

} // namespace velmor
