#pragma once
// Red wavy underlines under misspelt words. They are extra selections of the
// editor, never character formats, so nothing of them reaches a saved file,
// and only the blocks on screen are checked: after a pause in typing, a
// scroll or a resize, never within a keystroke. The word the caret is in or
// just after is left alone until the caret leaves it.

#include "Speller.h"

#include <QObject>
#include <QTextEdit>
#include <QTimer>

#include <optional>

namespace velmor::spell {

class SpellMarks : public QObject
{
    Q_OBJECT
public:
    SpellMarks(QTextEdit& edit, Speller& speller);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Checks the visible blocks now instead of after the pause.
    void refresh();

    // The misspelt word at document position `position` (a click's place),
    // whether or not it is marked yet: its start and length.
    std::optional<std::pair<int, int>> misspeltWordAt(int position) const;

    // The marks now shown: start and length of each, in document positions.
    std::vector<std::pair<int, int>> marks() const;

    // How long the editor must be left alone before the marks follow it.
    static constexpr int PauseMs = 150;

private:
    void schedule();

    QTextEdit& edit_;
    Speller& speller_;
    QTimer timer_;
    bool enabled_ = false;
};

} // namespace velmor::spell
