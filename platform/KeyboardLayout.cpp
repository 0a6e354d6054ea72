/*
 * Locks the XKB group after the current one, using Qt's own X11 connection.
 */
#include "KeyboardLayout.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
// Xlib's macros (Bool, None, Status, ...) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>
#endif

namespace velmor {

void activateNextKeyboardLayout()
{
#if QT_CONFIG(xcb)
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;

    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return;
    // Stays 0 when a call below fails, which then ends like a single layout.
    int groups = 0;
    if (XkbDescPtr keyboard = XkbAllocKeyboard()) {
        if (XkbGetControls(display, XkbAllControlsMask, keyboard) == Success && keyboard->ctrls)
            groups = keyboard->ctrls->num_groups;
        XkbFreeKeyboard(keyboard, XkbAllControlsMask, True);
    }
    if (groups <= 1)
        return;
    // With 3 groups, group 2 gives (2 + 1) % 3 = 0.
    XkbLockGroup(display, XkbUseCoreKbd, (state.group + 1) % groups);
    // Xlib buffers requests, so without this the switch could be delayed.
    XFlush(display);
#endif
}

} // namespace velmor
