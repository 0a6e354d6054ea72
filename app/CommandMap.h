#pragma once
// The map from the controls of the main window to its commands: the main
// menu, the tool bars, the pop-up menus and the shortcuts, built from the
// declarative tables in CommandTables.cpp.

#include "MainWindow.h"

#include <QHash>
#include <QIcon>
#include <QString>

#include <span>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;

namespace velmor {

// One entry of a menu table. An item with `parent` set belongs to the sub-menu
// of that name; an item whose handler is null runs nothing and is greyed.
struct MenuItemSpec
{
    const char* name;
    const char* caption;            // "-" for a separator; "&" marks the accelerator
    const char* shortcut = nullptr; // several are separated by "; "
    int image = -1;
    const char* hint = nullptr;
    MainWindow::Handler handler = nullptr;
    const char* parent = nullptr;
    enum Kind { Command, SubMenu, Check, Radio } kind = Command;
};

struct MenuSpec
{
    const char* name;
    const char* caption;
    std::span<const MenuItemSpec> items;
    MainWindow::Handler handler = nullptr; // a menu-bar entry without a sub-menu
    const char* shortcut = nullptr;        // ... and its shortcut
};

struct ToolButtonSpec
{
    const char* name;
    enum Kind { Button, DropDown, Separator } kind = Button;
    int image = -1;
    const char* hint = nullptr;
    MainWindow::Handler handler = nullptr;
    const char* popup = nullptr; // the menu a drop-down arrow opens
};

// The short part of a hint (before the first "|"), shown as a tool tip.
QString hintShortPart(const QString& hint);
// The long part (after the first "|", or the whole hint), shown in the status line.
QString hintLongPart(const QString& hint);

// The picture `index` of the image list TBIMAGES.
QIcon tbImage(int index);

class CommandMap
{
public:
    explicit CommandMap(MainWindow& form);

    QAction* item(const QString& name) const { return items_.value(name); }
    QToolButton* toolButton(const QString& name) const { return buttons_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // True when an enabled item answers to `keys`: the window's shortcut then
    // wins over the focused editor's or box's own use of the keys.
    bool ownsShortcut(const QKeySequence& keys) const;
    // The enabled item that answers to `keys`, or nullptr.
    QAction* itemForShortcut(const QKeySequence& keys) const;

private:
    QAction* addItem(QMenu* menu, const MenuItemSpec& entry);
    void buildMainMenu();
    void buildPopups();
    void buildMainToolBar();
    void buildFormatToolBar();
    void connectHandler(QAction* action, MainWindow::Handler handler);

    MainWindow& form_;
    QHash<QString, QAction*> items_;
    QHash<QString, QToolButton*> buttons_;
    QHash<QString, QMenu*> menus_;
};

// The tables.
std::span<const MenuSpec> mainMenuTable();
std::span<const MenuSpec> popupMenuTable();
std::span<const ToolButtonSpec> mainToolBarTable();

} // namespace velmor
