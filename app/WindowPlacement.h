#pragma once
// The main window's size, position and maximised state, kept between runs in
// a small file of the state folder.

#include <QString>

class QWidget;

namespace velmor {

// Gives `window` the placement stored in `storeFile`, before it is shown.
// Returns false, leaving the window alone, when there is none to give (the
// first start) or the store cannot be read.
bool restoreWindowPlacement(QWidget& window, const QString& storeFile);

// Stores the placement of `window`; a failure only means the next start
// opens at the first start's place.
void saveWindowPlacement(const QWidget& window, const QString& storeFile);

} // namespace velmor
