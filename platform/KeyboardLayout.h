#pragma once
// Switching the program to the next installed keyboard layout.

namespace velmor {

// Makes the next keyboard layout (XKB group) the active one, wrapping round
// after the last. On a session without X11, or with a single layout, nothing
// happens and nothing is reported: the text is never touched either way.
void activateNextKeyboardLayout();

} // namespace velmor
