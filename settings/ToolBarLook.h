#pragma once
// The "flat" look of a tool bar: flat buttons show their frame only under the mouse; buttons
// of a tool bar that is not flat are always drawn raised.

class QToolBar;

namespace velmor::settings {

void setToolBarFlat(QToolBar& toolBar, bool flat);

} // namespace velmor::settings
