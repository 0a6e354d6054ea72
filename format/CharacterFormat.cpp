#include "CharacterFormat.h"

#include "Dialogs.h"
#include "EditorSurface.h"
#include "IntConv.h"

#include <QFont>

namespace velmor::format {

void toggleStyle(EditorSurface& editor, int style)
{
    // The whole set is compared with the one style, not membership tested.
    const int current = editor.selFontStyle();
    editor.setSelFontStyle(current == style ? 0 : current | style);
}

void clearStyle(EditorSurface& editor)
{
    editor.setSelFontStyle(0);
}

void setSizeFromText(EditorSurface& editor, const QString& text)
{
    editor.setSelFontSize(StrToInt(text));
}

void stepSize(EditorSurface& editor, int delta)
{
    // The editor's sizes are bounded far below the int range, so this cannot overflow.
    editor.setSelFontSize(editor.selFontSize() + delta);
}

int baseFontSize(const EditorSurface& editor)
{
    const QFont base = editor.font();
    if (base.pointSizeF() > 0)
        return qRound(base.pointSizeF());
    // A font sized in pixels: points at the 96 pixels per inch the window is laid out for.
    return qRound(base.pixelSize() * 72.0 / 96.0);
}

void applyQuickFont(EditorSurface& editor, const QString& family)
{
    const int size = baseFontSize(editor);
    EditorSurface::UndoStep step(editor);
    editor.setSelFontName(family);
    editor.setSelFontSize(size);
}

void applyFontDialog(EditorSurface& editor, Dialogs& dialogs, QWidget* parent)
{
    const std::optional<FontChoice> chosen =
        dialogs.font(parent, editor.font(), editor.textColor());
    if (!chosen)
        return;
    editor.assignSelFont(chosen->font,
                         chosen->colour.isValid() ? chosen->colour : editor.textColor());
}

QColor applyColourDialog(EditorSurface& editor, Dialogs& dialogs, QWidget* parent,
                         const QColor& current)
{
    const std::optional<QColor> chosen = dialogs.colour(parent, current);
    if (!chosen || !chosen->isValid())
        return current;
    editor.setSelColor(*chosen);
    return *chosen;
}

SelectionAttributes readSelectionAttributes(const EditorSurface& editor)
{
    const int style = editor.selFontStyle();
    return {
        .bold = (style & fsBold) != 0,
        .italic = (style & fsItalic) != 0,
        .underline = (style & fsUnderline) != 0,
        .name = editor.selFontName(),
        .size = editor.selFontSize(),
        .colour = editor.selColor(),
    };
}

} // namespace velmor::format
