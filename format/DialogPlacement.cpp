/*
 * Tests the four sides for room, then clamps only the coordinate along the chosen side, so the
 * dialog stays near the text area.
 */
#include "DialogPlacement.h"

#include <algorithm>

namespace velmor::format {

namespace {

// `value` moved into [low, high]; `low` when the range is empty.
int within(int value, int low, int high)
{
    // The outer max lets `low` win, so a dialog larger than the screen keeps its top left corner
    // in view.
    return std::max(low, std::min(value, high));
}

} // namespace

QPoint placeBeside(const QRect& window, const QRect& textArea, const QSize& dialog,
                   const QRect& screen)
{
    // QRect's bottom() is the last row inside, hence the + 1: with rows 0 to 1079 and a dialog 300
    // high, a text area at 900 gives 780.
    const int top = within(textArea.top(), screen.top(), screen.bottom() + 1 - dialog.height());
    if (window.right() + 1 + dialog.width() <= screen.right() + 1)
        return {window.right() + 1, top};
    if (window.left() - dialog.width() >= screen.left())
        return {window.left() - dialog.width(), top};
    const int left = within(textArea.left(), screen.left(), screen.right() + 1 - dialog.width());
    if (window.bottom() + 1 + dialog.height() <= screen.bottom() + 1)
        return {left, window.bottom() + 1};
    if (window.top() - dialog.height() >= screen.top())
        return {left, window.top() - dialog.height()};
    return {within(textArea.right() + 1 - dialog.width(), screen.left(),
                   screen.right() + 1 - dialog.width()),
            within(textArea.bottom() + 1 - dialog.height(), screen.top(),
                   screen.bottom() + 1 - dialog.height())};
}

} // namespace velmor::format
