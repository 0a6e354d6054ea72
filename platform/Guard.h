#pragma once
// The one place where a platform failure becomes an error box. Every command,
// timer tick and editor event runs through `guarded`, so no exception ever
// crosses the Qt event loop and a failing command simply ends there.

#include <functional>

class QWidget;

namespace velmor {

// Runs `command`; a PlatformError (or any std::exception) is shown in the
// platform error box and ends the command. Returns false when it failed.
bool guarded(QWidget* parent, const std::function<void()>& command);

} // namespace velmor
