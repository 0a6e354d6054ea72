#include "LayoutKeys.h"

#include "Keyboard.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

namespace velmor {

QKeyCombination latinKeys(QKeyCombination keys)
{
    // Qt names a letter key by its capital, whatever the shift state.
    const int key = keys.key();
    if (key <= 0 || key > 0xFFFF)
        return keys;
    const std::u16string_view russianKeys = convert::KeyboardRu.substr(0, 32);
    const std::size_t at = russianKeys.find(char16_t(key));
    if (at == std::u16string_view::npos)
        return keys;
    const bool shifted = keys.keyboardModifiers() & Qt::ShiftModifier;
    const char16_t latin = convert::KeyboardEn[shifted ? at : at + 32];
    return QKeyCombination(keys.keyboardModifiers(), Qt::Key(QChar(latin).toUpper().unicode()));
}

bool isHelpMenuKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const bool shifted = mods & Qt::ShiftModifier;
    return key.key() == Qt::Key_Question || key.text() == QLatin1String("?") ||
           (shifted && (key.key() == Qt::Key_Slash || key.key() == Qt::Key_Comma));
}

LayoutKeys::LayoutKeys(Owner owner, std::function<void()> openHelpMenu, QObject* parent)
    : QObject(parent), owner_(std::move(owner)), openHelpMenu_(std::move(openHelpMenu))
{
}

void LayoutKeys::watch(QObject* widget)
{
    widget->installEventFilter(this);
}

bool LayoutKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (isHelpMenuKey(*key)) {
        // Taken at the override, so that neither a shortcut nor the text gets it.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            openHelpMenu_();
        return true;
    }
    // Only keys with Ctrl or Alt are shortcuts; a letter alone is text.
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QKeyCombination latin = latinKeys(key->keyCombination());
    if (latin == key->keyCombination())
        return false;
    QAction* action = owner_(QKeySequence(latin));
    if (!action)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken here, so that the window's own shortcut map does not run the
        // item a second time where it knows the Latin key too; the key press
        // that follows comes back to this filter.
        event->accept();
        return true;
    }
    action->trigger();
    return true;
}

} // namespace velmor
