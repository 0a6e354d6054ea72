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
class QKeySequence;

namespace velmor {

// The keys the same physical key gives in the QWERTY layout when `keys` were
// typed in the ЙЦУКЕН one; `keys` themselves for any other key.
QKeyCombination latinKeys(QKeyCombination keys);

class LayoutKeys : public QObject
{
public:
    // `owner` names the enabled item that answers to a key sequence, or nullptr.
    using Owner = std::function<QAction*(const QKeySequence&)>;
    LayoutKeys(Owner owner, QObject* parent);

    // Reads the keys of `widget` before it does.
    void watch(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Owner owner_;
};

} // namespace velmor
