/*
 * Draws every shortcut of a menu item, joined by commas, and makes room for them. Just before the
 * menu shows, widenForShortcuts measures the lists and stores the column width, which
 * initStyleOption then applies to each item. Until then the stored width is 0 and Qt's own reserve
 * stands.
 */
#include "ShortcutMenu.h"

#include <QAction>
#include <QFontMetrics>
#include <QStyleOptionMenuItem>

namespace velmor {

namespace {

QString shownShortcuts(const QList<QKeySequence>& keys)
{
    QStringList shown;
    for (const QKeySequence& each : keys)
        shown << each.toString(QKeySequence::NativeText);
    return shown.join(QStringLiteral(", "));
}

} // namespace

ShortcutMenu::ShortcutMenu(const QString& title, QWidget* parent) : QMenu(title, parent)
{
    connect(this, &QMenu::aboutToShow, this, &ShortcutMenu::widenForShortcuts);
}

void ShortcutMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    option->reservedShortcutWidth = std::max(option->reservedShortcutWidth, shortcutColumn_);
    const QList<QKeySequence> keys = action->shortcuts();
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    if (keys.size() < 2 || tab < 0)
        return;
    // Qt puts its shortcut text after the tab, so only that part is replaced: "Redo\tCtrl+Y"
    // becomes "Redo\tCtrl+Y, Ctrl+Shift+Z".
    option->text = option->text.left(tab + 1) + shownShortcuts(keys);
}

void ShortcutMenu::widenForShortcuts()
{
    if (widened_)
        return;
    const QFontMetrics metrics(font());
    int firstOnly = 0;
    int all = 0;
    for (const QAction* action : actions()) {
        const QList<QKeySequence> keys = action->shortcuts();
        if (keys.isEmpty())
            continue;
        firstOnly = std::max(
            firstOnly, metrics.horizontalAdvance(keys.first().toString(QKeySequence::NativeText)));
        all = std::max(all, metrics.horizontalAdvance(shownShortcuts(keys)));
    }
    // Returning before widened_ is set lets the next show measure again.
    if (all <= firstOnly)
        return;
    widened_ = true;
    shortcutColumn_ = all;
    // The size hint already has room for the first shortcuts, so only the difference is added: 40
    // and 100 pixels give 60 more. Doing this once keeps the menu from growing at each show.
    setMinimumWidth(sizeHint().width() + all - firstOnly);
}

} // namespace velmor
