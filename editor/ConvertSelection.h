#pragma once
// The frame of every selection conversion: read the selection, convert it with
// a pure function, write the result back in its place as one undo step. Each
// output character keeps the format of the input character it came from, so a
// bold word typed in the wrong layout stays bold.
//
// A conversion of the whole text, and a whole-text command, builds the new
// document apart from the editor and hands it over as one step: a long
// document rewritten in place costs Qt's edit history and layout many times
// more. Meanwhile `progress` hears how far the work has come, in percent; it
// may throw to give the work up, and the document then stays exactly as it was.

#include "Converted.h"
#include "FormattedText.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmor {

class EditorSurface;

// Returns the length of the text written back, in editor positions.
int ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion,
                     const WorkProgress& progress = {});

// As ConvertSelection; with nothing selected, on the word before the caret
// (its characters back to the previous blank or the start of the line), as
// layout switchers do, leaving the caret behind the converted word.
void ConvertSelectionOrWord(EditorSurface& editor, convert::SelectionConversion conversion,
                            const WorkProgress& progress = {});

// The whole document becomes what `conversion` makes of its text (line breaks
// as CR LF), each character in the format of the character it came from, with
// the caret at its start; nothing happens when `conversion` gives nothing
// back. `conversion` runs on a thread of its own and must own all it reads.
// Returns whether the document changed.
using DocumentConversion = std::function<std::optional<convert::Converted>(std::u16string_view)>;
bool ConvertWholeDocument(EditorSurface& editor, const DocumentConversion& conversion,
                          const WorkProgress& progress = {});

// The whole text (line breaks as CR LF) becomes what `conversion` makes of it,
// as plain text in the base font, with the caret at its end; nothing happens
// when that is the text it was. Returns whether the text changed.
using WholeTextConversion = std::function<std::u16string(std::u16string_view)>;
bool ConvertWholeText(EditorSurface& editor, const WholeTextConversion& conversion,
                      const WorkProgress& progress = {});

} // namespace velmor
