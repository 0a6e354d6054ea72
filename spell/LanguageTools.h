#pragma once
// Spelling and layout repair for one editor: the speller and the layout
// judge, the spelling marks, the pop-up menu's spelling items, the repair
// command and the repair while typing, and the two switches, remembered in
// the state folder ($XDG_STATE_HOME/velmor/language.ini).

#include "LayoutCommand.h"
#include "LayoutFix.h"
#include "SpellMarks.h"
#include "Speller.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class QMenu;

namespace velmor {
class EditorSurface;
}

namespace velmor::spell {

class LanguageTools : public QObject
{
    Q_OBJECT
public:
    explicit LanguageTools(EditorSurface& editor, QObject* parent = nullptr);
    ~LanguageTools() override;

    Speller& speller() { return *speller_; }
    SpellMarks& marks() { return *marks_; }

    // On by default when a dictionary is there; without one it stays off
    // and says so once.
    bool spellCheck() const { return marks_->enabled(); }
    void setSpellCheck(bool on);
    // Off by default.
    bool fixWhileTyping() const { return fixWhileTyping_; }
    void setFixWhileTyping(bool on);

    // Pause: takes back the conversion made while typing just before, or
    // repairs the selection or the word before the caret.
    void fixLayout();

    // Puts the spelling items at the top of the editor's pop-up menu when the
    // word at `at` (editor viewport coordinates) is misspelt, and removes
    // those of an earlier pop-up.
    void prepareEditorPopup(QMenu& popup, const QPoint& at);

    // The user switched the keyboard layout: the next word is theirs.
    void noteLayoutSwitch();

    // Says once, at start, that spelling is wanted but no dictionary is there.
    void reportMissingDictionary();

    // The file the switches are kept in.
    static QString stateFile();

signals:
    // A line for the status line.
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wordEnded();
    void switchLayout();
    void save() const;

    struct AutoFix
    {
        ChangedWord word;
        // Where the caret stands when nothing was typed after the word but
        // the key that ended it.
        int caretAfter = 0;
    };

    EditorSurface& editor_;
    std::unique_ptr<Speller> speller_;
    std::unique_ptr<layoutfix::LayoutFixer> fixer_;
    std::unique_ptr<SpellMarks> marks_;
    bool fixWhileTyping_ = false;
    bool userSwitched_ = false;
    int ownSwitchesPending_ = 0;
    bool toldNoDictionary_ = false;
    bool spellCheckWanted_ = false;
    std::optional<AutoFix> lastAutoFix_;
};

} // namespace velmor::spell
