#include "ShortcutMenu.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace velmor {

void ShortcutMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    const QList<QKeySequence> keys = action->shortcuts();
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    if (keys.size() < 2 || tab < 0)
        return;
    QStringList shown;
    for (const QKeySequence& each : keys)
        shown << each.toString(QKeySequence::NativeText);
    option->text = option->text.left(tab + 1) + shown.join(QStringLiteral(", "));
}

} // namespace velmor
