#include "ConvertSelection.h"

#include "EditorSurface.h"
#include "Utf16.h"

namespace velmor {

int ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion)
{
    const QString selected = editor.selText();
    const convert::Converted result = conversion(utf16View(selected));
    editor.setSelTextKeepingFormats(toQString(result.text), result.spans);
    return int(result.text.size());
}

void ConvertSelectionOrWord(EditorSurface& editor, convert::SelectionConversion conversion)
{
    if (editor.selLength() != 0) {
        ConvertSelection(editor, conversion);
        return;
    }
    const int caret = editor.selStart();
    const CaretPoint at = editor.caretPos();
    const QString line = editor.lines().at(at.Y);
    int column = std::min<int>(at.X, int(line.size()));
    while (column > 0 && !line[column - 1].isSpace())
        --column;
    const int start = caret - (at.X - column);
    if (start == caret)
        return;
    editor.setSelStart(start);
    editor.setSelLength(caret - start);
    editor.setSelStart(start + ConvertSelection(editor, conversion));
}

} // namespace velmor
