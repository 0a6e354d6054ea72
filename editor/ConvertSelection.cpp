#include "ConvertSelection.h"

#include "EditorSurface.h"
#include "Utf16.h"

namespace velmor {

void ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion)
{
    const QString selected = editor.selText();
    const convert::Converted result = conversion(utf16View(selected));
    editor.setSelTextKeepingFormats(toQString(result.text), result.spans);
}

} // namespace velmor
