/*
 * Turns the command tables into live menus, pop-ups and tool buttons, and files each one under its
 * table name so that the window can look it up later. Rows flow through addItem and
 * connectHandler, and what the user triggers ends in the form's runCommand. Pop-ups are built
 * first because the drop-down buttons look their menus up by name. The form's menu bar and both
 * tool bars must exist before the map is constructed, and the font boxes and the colour button
 * exist only afterwards.
 */
#include "CommandMap.h"

#include "MenuMnemonics.h"
#include "ShortcutMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace velmor {

// A hint splits at its first bar: "Создать|Создать новый документ" gives "Создать" here and the
// rest to hintLongPart. Without a bar both parts are the whole hint; "Вставить|" has an empty long
// part, and a hint that begins with a bar has an empty short one.
QString hintShortPart(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString hintLongPart(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

namespace {

// The tool tip and the name a screen reader gives a control without a caption of its own.
// An editable box is read out by its text on Linux; its line edit, which has the focus,
// carries the name.
void describe(QWidget& control, const QString& name)
{
    control.setToolTip(name);
    control.setAccessibleName(name);
    // The line edit exists only once the box is editable, so setEditable(true) has to come before
    // describe().
    if (auto* box = qobject_cast<QComboBox*>(&control); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name);
}

} // namespace

QIcon tbImage(int index)
{
    if (index < 0)
        return {};
    // The number is padded to two digits, so index 8 loads ":/tbimages/08.svg".
    return QIcon(QStringLiteral(":/tbimages/%1.svg").arg(index, 2, 10, QLatin1Char('0')));
}

CommandMap::CommandMap(MainWindow& form) : form_(form)
{
    buildPopups(); // the tool bar's drop-down buttons open two of them
    buildMainMenu();
    buildMainToolBar();
    buildFormatToolBar();
    auto* mnemonics = new SharedMnemonics(&form_);
    for (QMenu* menu : std::as_const(menus_))
        mnemonics->watch(menu);
}

bool CommandMap::ownsShortcut(const QKeySequence& keys) const
{
    return itemForShortcut(keys) != nullptr;
}

// Searches all the recorded items, and a greyed one does not count. An empty sequence matches
// nothing. The hash has no fixed order, so two enabled items must not share keys, or either one
// could be returned.
QAction* CommandMap::itemForShortcut(const QKeySequence& keys) const
{
    for (QAction* action : items_)
        if (action->isEnabled() && !keys.isEmpty() && action->shortcuts().contains(keys))
            return action;
    return nullptr;
}

// Greys an item without a handler, and otherwise sends its trigger to runCommand. For a radio item
// the action group must be set before this call, because membership decides whether the mark is
// turned back. The lambda keeps a pointer to this map, so the map must live as long as the form's
// actions can fire.
void CommandMap::connectHandler(QAction* action, MainWindow::Handler handler)
{
    action->setEnabled(handler != nullptr);
    if (!handler)
        return;
    // A check item's handler owns its mark: Qt's own turn-over is taken back
    // first, so the mark changes exactly as the handler says.
    const bool ownsMark = action->isCheckable() && !action->actionGroup();
    QObject::connect(action, &QAction::triggered, &form_, [this, action, handler, ownsMark] {
        // Clicking an unmarked item makes Qt mark it; this unmarks it again without signals, so
        // the handler starts from the state before the click. The blocker ends with this block,
        // and signals work again by the time the handler runs.
        if (ownsMark) {
            const QSignalBlocker quiet(action);
            action->setChecked(!action->isChecked());
        }
        form_.runCommand(handler);
    });
}

// Makes one separator, sub-menu or command from a table row and files its action under the row's
// name. Names must be unique across all the tables, since a second insert under the same name
// replaces the first.
QAction* CommandMap::addItem(QMenu* menu, const MenuItemSpec& entry)
{
    QAction* action = nullptr;
    if (QLatin1String(entry.caption) == QLatin1String("-")) {
        action = menu->addSeparator();
    } else if (entry.kind == MenuItemSpec::SubMenu) {
        QMenu* sub = new ShortcutMenu(QString::fromUtf8(entry.caption), menu);
        menu->addMenu(sub);
        sub->setObjectName(QString::fromUtf8(entry.name));
        // Filed at once so that later rows can name this sub-menu as their parent; its own row
        // therefore has to come before theirs.
        menus_.insert(sub->objectName(), sub);
        action = sub->menuAction();
    } else {
        action = menu->addAction(QString::fromUtf8(entry.caption));
        // The list form splits "Ctrl+F1; Ctrl+Shift+F1" into two shortcuts for one action.
        if (entry.shortcut)
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry.shortcut)));
        if (entry.image >= 0)
            action->setIcon(tbImage(entry.image));
        action->setCheckable(entry.kind == MenuItemSpec::Check ||
                             entry.kind == MenuItemSpec::Radio);
        // A radio item is left unconnected here, and buildPopups connects it after putting it in
        // its group.
        if (entry.kind != MenuItemSpec::Radio)
            connectHandler(action, entry.handler);
    }
    action->setObjectName(QString::fromUtf8(entry.name));
    const QString hint = QString::fromUtf8(entry.hint ? entry.hint : "");
    // Every item sets its status tip, empty or not, so that highlighting an
    // item without a hint empties the hint text.
    action->setStatusTip(hintLongPart(hint));
    items_.insert(action->objectName(), action);
    return action;
}

void CommandMap::buildMainMenu()
{
    QMenuBar* bar = form_.menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));
    for (const MenuSpec& entry : mainMenuTable()) {
        if (entry.items.empty()) {
            // A menu-bar entry with no sub-menu runs its command at once.
            QAction* action = bar->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(QString::fromUtf8(entry.name));
            action->setStatusTip(QString());
            // Read as a single key sequence, unlike the lists that addItem accepts.
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            connectHandler(action, entry.handler);
            items_.insert(action->objectName(), action);
            continue;
        }
        QMenu* menu = new ShortcutMenu(QString::fromUtf8(entry.caption), bar);
        bar->addMenu(menu);
        menu->setObjectName(QString::fromUtf8(entry.name));
        menu->menuAction()->setObjectName(menu->objectName());
        menus_.insert(menu->objectName(), menu);
        // When the menu closes, no item is highlighted any more.
        QObject::connect(menu, &QMenu::aboutToHide, &form_, [this] { form_.showHint(QString()); });
        for (const MenuItemSpec& item : entry.items) {
            // "formatUpperCase" names "formatCase" and lands in that sub-menu; a row without a
            // parent, or with one not found, goes straight into the top-level menu.
            QMenu* target = item.parent ? menus_.value(QString::fromUtf8(item.parent)) : menu;
            addItem(target ? target : menu, item);
        }
    }
}

// Pop-up items are made by addItem like the others, but their status tips are then emptied. All
// the radio rows of one pop-up share one group, created at the first of them, so marking one
// clears the others. A row's parent field is not read here.
void CommandMap::buildPopups()
{
    for (const MenuSpec& entry : popupMenuTable()) {
        auto* menu = new QMenu(&form_);
        menu->setObjectName(QString::fromUtf8(entry.name));
        menus_.insert(menu->objectName(), menu);
        QActionGroup* radio = nullptr;
        for (const MenuItemSpec& item : entry.items) {
            QAction* action = addItem(menu, item);
            action->setStatusTip(QString());
            if (item.kind == MenuItemSpec::Radio) {
                if (!radio)
                    radio = new QActionGroup(menu);
                radio->addAction(action);
                connectHandler(action, item.handler);
            }
        }
    }
}

void CommandMap::buildMainToolBar()
{
    QToolBar* bar = form_.mainToolBar;
    for (const ToolButtonSpec& entry : mainToolBarTable()) {
        if (entry.kind == ToolButtonSpec::Separator) {
            // The gap is a plain widget 8 pixels wide; it is not filed with the buttons, so
            // toolButton() returns null for its name.
            auto* gap = new QWidget(bar);
            gap->setObjectName(QString::fromUtf8(entry.name));
            gap->setFixedWidth(8);
            bar->addWidget(gap);
            continue;
        }
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromUtf8(entry.name));
        button->setIcon(tbImage(entry.image));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setFixedSize(entry.kind == ToolButtonSpec::DropDown ? QSize(36, 22)
                                                                    : QSize(23, 22));
        const QString hint = QString::fromUtf8(entry.hint ? entry.hint : "");
        button->setToolTip(hintShortPart(hint));
        button->setStatusTip(hintLongPart(hint));
        // A screen reader reads the picture buttons by these.
        button->setAccessibleName(hintShortPart(hint));
        button->setAccessibleDescription(hintLongPart(hint));
        if (entry.kind == ToolButtonSpec::DropDown) {
            // In this mode the button's face runs the handler and only the arrow opens the menu,
            // hence the extra width of 36 against 23.
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setMenu(menus_.value(QString::fromUtf8(entry.popup)));
        }
        button->setEnabled(entry.handler != nullptr);
        if (entry.handler) {
            const MainWindow::Handler handler = entry.handler;
            QObject::connect(button, &QToolButton::clicked, &form_,
                             [this, button, handler] { form_.runCommand(handler); });
        }
        bar->addWidget(button);
        buttons_.insert(button->objectName(), button);
    }
}

// Creates the two boxes and the colour button and stores them in the form's own fields. Nothing is
// connected here, and the font name list is left empty.
void CommandMap::buildFormatToolBar()
{
    QToolBar* bar = form_.formatToolBar;

    form_.fontNameBox = new QComboBox(bar);
    form_.fontNameBox->setObjectName(QStringLiteral("fontNameBox"));
    form_.fontNameBox->setEditable(true);
    // Text typed and confirmed with Enter is not added to the list, so a font name or a size such
    // as 13 can be entered without growing it.
    form_.fontNameBox->setInsertPolicy(QComboBox::NoInsert);
    form_.fontNameBox->setFixedWidth(145);
    describe(*form_.fontNameBox, QStringLiteral("Шрифт"));
    bar->addWidget(form_.fontNameBox);

    form_.fontSizeBox = new QComboBox(bar);
    form_.fontSizeBox->setObjectName(QStringLiteral("fontSizeBox"));
    form_.fontSizeBox->setEditable(true);
    form_.fontSizeBox->setInsertPolicy(QComboBox::NoInsert);
    form_.fontSizeBox->setFixedWidth(48);
    describe(*form_.fontSizeBox, QStringLiteral("Размер шрифта"));
    form_.fontSizeBox->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                 "26", "28", "36", "48", "72"});
    bar->addWidget(form_.fontSizeBox);

    form_.textColourButton = new QPushButton(QStringLiteral("F"), bar);
    form_.textColourButton->setObjectName(QStringLiteral("textColourButton"));
    form_.textColourButton->setFixedSize(24, 21);
    describe(*form_.textColourButton, QStringLiteral("Цвет текста"));
    QFont bold = form_.textColourButton->font();
    bold.setBold(true);
    form_.textColourButton->setFont(bold);
    form_.textColourButton->setStyleSheet(QStringLiteral("color: red;"));
    bar->addWidget(form_.textColourButton);
}

} // namespace velmor
