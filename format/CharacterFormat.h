#pragma once
// Character formatting of the selection (or of the next typing when nothing is
// selected): the four style toggles, font name, size and colour, and the
// attributes the tool bars show for the selection. No formatting state is kept
// here; every command reads the editor and writes its result over the whole
// selection as one undo step.

#include <QColor>
#include <QString>

class QWidget;

namespace velmor {

class Dialogs;
class EditorSurface;

namespace format {

// The three faces of the quick-font pop-up, in its order.
inline constexpr const char* QuickFonts[] = {"Times New Roman", "Verdana", "Courier New"};

// Takes `style` away only from text that has that style and no other; anything
// else gets it added, so bold on bold italic text leaves it bold italic.
void toggleStyle(EditorSurface& editor, int style);
void clearStyle(EditorSurface& editor);

// The size box's text through the run-time library's StrToInt. Text that is no
// number raises PlatformError and leaves the selection as it was.
void setSizeFromText(EditorSurface& editor, const QString& text);
// The selection's size plus `delta`; what falls outside the editor's range is
// the editor's business.
void stepSize(EditorSurface& editor, int delta);

// The base font's size, in whole points.
int baseFontSize(const EditorSurface& editor);
// `family` at the base font's size, whatever size the selection had.
void applyQuickFont(EditorSurface& editor, const QString& family);

// The font dialog, opened on the base font and its colour (not the
// selection's). On confirm the selection takes the whole chosen font with the
// chosen colour. Cancel changes nothing.
void applyFontDialog(EditorSurface& editor, Dialogs& dialogs, QWidget* parent);
// The colour dialog, opened on `current`. Returns the dialog's colour
// afterwards: the chosen one, which the selection then takes, or `current`.
QColor applyColourDialog(EditorSurface& editor, Dialogs& dialogs, QWidget* parent,
                         const QColor& current);

// What the tool bars show of the selection.
struct SelectionAttributes
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString name;
    int size = 0;
    QColor colour;
};

// Reads only around the selection's start, never the whole document: it runs
// at every caret move.
SelectionAttributes readSelectionAttributes(const EditorSurface& editor);

} // namespace format
} // namespace velmor
