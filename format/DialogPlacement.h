#pragma once
// Where a modeless tool dialog (find, replace) opens: beside the main window,
// so that it does not cover the lines it is about to find.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velmor::format {

// The top-left corner for a dialog of `dialog` size (frame included) next to a
// window whose frame is `window` and whose text area is `textArea` (global
// coordinates), on a screen whose usable part is `screen`: right of the window
// when it fits there, else left of it, else above or below it; when the window
// leaves no room on any side (maximised), inside the text area's lower right
// corner, where the search has the least to show.
QPoint placeBeside(const QRect& window, const QRect& textArea, const QSize& dialog,
                   const QRect& screen);

} // namespace velmor::format
