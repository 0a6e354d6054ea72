#pragma once
// A menu that shows all the shortcuts of an item beside it, not only the
// first: the layout conversions have a second pair for the desktops that keep
// Ctrl+F1 and Ctrl+F2 for themselves, and redo answers to two keys.

#include <QMenu>

namespace velmor {

class ShortcutMenu : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

} // namespace velmor
