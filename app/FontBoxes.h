#pragma once
// What the font-name box lists, and how wide its list opens.

#include <QStringList>

class QComboBox;

namespace velmor {

// Each family once, sorted without regard to case. Qt names a family that
// several foundries make "Family [Foundry]"; the box shows the family alone,
// which is also the name a format takes.
QStringList distinctFamilies(const QStringList& families);

// Opens the box's list wide enough for its longest item, however narrow the
// box itself stands on the tool bar.
void widenDropDown(QComboBox& box);

} // namespace velmor
