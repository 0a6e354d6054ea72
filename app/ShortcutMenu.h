#pragma once
// A menu that shows all the shortcuts of an item beside it, not only the
// first: the layout conversions have a second pair for the desktops that keep
// Ctrl+F1 and Ctrl+F2 for themselves, and redo answers to two keys.

#include <QMenu>

namespace velmor {

class ShortcutMenu : public QMenu
{
public:
    ShortcutMenu(const QString& title, QWidget* parent);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    // Qt sizes the shortcut column for the first shortcut of each item; the
    // menu is made as much wider as the longest list of shortcuts needs.
    void widenForShortcuts();
    bool widened_ = false;
    // The width of the widest list of shortcuts, which the column is given.
    int shortcutColumn_ = 0;
};

} // namespace velmor
