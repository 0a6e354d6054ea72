#pragma once
// The user's guide, readme.txt, shown in the desktop's viewer (F1, "Справка").

#include <QString>

namespace velmor {

// Where readme.txt is: beside an installed program (../share/doc/velmor/), in
// the folder it was installed to, or in the source tree of a build. Empty
// when none of them holds it.
QString userGuidePath();

// Opens the guide through the platform's dialogs; PlatformError when there
// is no guide or no viewer took it.
void showUserGuide();

} // namespace velmor
