#pragma once
// Where the program keeps what it learns while it runs and should find again
// next time (recent files, window placement, recovery copies): the XDG state
// folder. Qt 6.4 has no standard location for it, so it is worked out here.

#include <QString>

namespace velmor {

// $XDG_STATE_HOME/velmor, or ~/.local/state/velmor when XDG_STATE_HOME is
// unset, empty or not an absolute path (the XDG rules ignore relative ones).
// The folder is not created.
QString stateDirectory();

// Makes `folder` and the folders above it that are missing; what it makes is
// readable by the user alone. Returns whether the folder is there.
bool makePrivateFolder(const QString& folder);

} // namespace velmor
