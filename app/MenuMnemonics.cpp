#include "MenuMnemonics.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace velmor {
namespace {

// The item of `menu` that the letter `key` chooses when several items share
// it as their mnemonic; nullptr when only one item has it, or when not exactly
// one of those sharing it begins its caption with it.
QAction* itemBegunBy(const QMenu& menu, QChar key)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(QStringLiteral("&") + key);
    int sharing = 0;
    QAction* begun = nullptr;
    int begunCount = 0;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible() ||
            QKeySequence::mnemonic(action->text()) != mnemonic)
            continue;
        ++sharing;
        const QString caption = action->text();
        if (action->isEnabled() && caption.startsWith(QLatin1Char('&')) &&
            !caption.startsWith(QLatin1String("&&"))) {
            begun = action;
            ++begunCount;
        }
    }
    return sharing > 1 && begunCount == 1 ? begun : nullptr;
}

} // namespace

void SharedMnemonics::watch(QMenu* menu)
{
    menu->installEventFilter(this);
}

bool SharedMnemonics::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->text().size() != 1 || (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier &&
                                    modifiers != Qt::ShiftModifier))
        return false;
    QAction* chosen = itemBegunBy(*menu, key->text().at(0));
    if (!chosen)
        return false;
    // Return on the highlighted item chooses it, closing the menus first,
    // exactly as a mnemonic of its own would.
    menu->setActiveAction(chosen);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
    return true;
}

} // namespace velmor
