#pragma once
// Writing a box's text as the program does it: the change command never sees
// it, and the list's current item follows, so that the arrow keys step from
// the item the box shows.

#include <QComboBox>

namespace velmor {

inline void showInBox(QComboBox* box, const QString& text)
{
    // Most caret moves stay within one format: the list is searched only when
    // the current item is not the text already.
    if (box->itemText(box->currentIndex()) != text) {
        if (const int index = box->findText(text); index >= 0)
            box->setCurrentIndex(index);
    }
    if (box->currentText() != text)
        box->setEditText(text);
}

} // namespace velmor
