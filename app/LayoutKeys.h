#pragma once
// Shortcuts typed with the Russian layout on. Ctrl+С means Ctrl+C to a user
// whose layout is Russian: the key is the same, only its letter differs. Qt's
// X11 key map finds the Latin key for plain letters on some set-ups only, and
// not the shifted punctuation (Ctrl+Shift+Б is Ctrl+Shift+<), so the window
// reads such keys itself, on the widgets where the user types.

#include <QKeyCombination>
#include <QObject>

#include <functional>

class QAction;
class QKeyEvent;
class QKeySequence;

namespace velmor {

// The keys the same physical key gives in the QWERTY layout when `keys` were
// typed in the ЙЦУКЕН one; `keys` themselves for any other key.
QKeyCombination latinKeys(QKeyCombination keys);

// Alt with the "?" key, which opens the "?" menu. The menu bar answers to
// Alt+? itself, but "?" is a shifted key, and with Shift held Qt's key map
// misses it: Alt+Shift+/ in the US layout, Alt+Shift+7 in the Russian one,
// or that layout's "," on the US "?" key.
bool isHelpMenuKey(const QKeyEvent& key);

class LayoutKeys : public QObject
{
public:
    // `owner` names the enabled item that answers to a key sequence, or nullptr;
    // `openHelpMenu` opens the "?" menu.
    using Owner = std::function<QAction*(const QKeySequence&)>;
    LayoutKeys(Owner owner, std::function<void()> openHelpMenu, QObject* parent);

    // Reads the keys of `widget` before it does.
    void watch(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Owner owner_;
    std::function<void()> openHelpMenu_;
};

} // namespace velmor
