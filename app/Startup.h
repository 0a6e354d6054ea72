#pragma once

namespace velmor {

// Sets up the application (title, Russian texts of Qt's own dialogs, icon),
// creates the windows in their order and runs the event loop.
int runApplication(int argc, char** argv);

// True when Qt has a display to open a window on.
bool displayAvailable();

} // namespace velmor
