/*
 * Runs the given conversion over the editor's selected text and writes the result back over the
 * selection, along with the source data the conversion returned.
 */
#include "ConvertSelection.h"

#include "EditorSurface.h"

namespace velmor {

void ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion)
{
    const QString selected = editor.selText();
    // The view only borrows the buffer of `selected`, so that string must outlive the call.
    const convert::Converted result = conversion(
        std::u16string_view(reinterpret_cast<const char16_t*>(selected.utf16()), std::size_t(selected.size())));
    editor.setSelTextKeepingFormats(
        QString(reinterpret_cast<const QChar*>(result.text.data()), qsizetype(result.text.size())),
        result.source);
}

} // namespace velmor
