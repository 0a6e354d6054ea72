/*
 * Watches the editor's key presses and, when a word ends, has it judged and if need be converted
 * to the other keyboard layout before the key reaches the text. The conversion is remembered until
 * something else is typed, so the repair command can take it back; both change the active layout
 * as well. Since such a change is signalled just like one the user makes, a counter tells them
 * apart, and a switch by the user exempts the next word. The same object builds the pop-up items
 * for a misspelt word and keeps both switches in an ini file.
 */
#include "LanguageTools.h"

#include "EditorSurface.h"
#include "KeyboardLayout.h"
#include "Utf16.h"

#include <QDir>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QTextBlock>

namespace velmor::spell {
namespace {

constexpr const char* SpellingItem = "velmorSpellingItem";

// A key that ends the word before it: a blank, Enter, or punctuation that is
// no letter of the other layout (a comma typed on the Latin side may be б).
bool endsWord(const QKeyEvent& key)
{
    // Decided before the modifiers are looked at, so Enter ends a word with Ctrl or Alt held too.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Tab)
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    if (c.isSpace())
        return true;
    return c.isPunct() && !layoutfix::isLetterKeyPunctuation(c.unicode());
}

} // namespace

QString LanguageTools::stateFile()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path counts as unset: "state" gives ~/.local/state/velmor/language.ini.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/velmor/language.ini");
}

// The fixer and the marks are handed the speller, so it is built first and, by member order,
// destroyed last of the three.
LanguageTools::LanguageTools(EditorSurface& editor, QObject* parent)
    : QObject(parent), editor_(editor), speller_(std::make_unique<Speller>()),
      fixer_(std::make_unique<layoutfix::LayoutFixer>(*speller_)),
      marks_(std::make_unique<SpellMarks>(*editor.control(), *speller_))
{
    editor.control()->installEventFilter(this);
    if (QInputMethod* input = QGuiApplication::inputMethod())
        connect(input, &QInputMethod::localeChanged, this, [this] {
            // Each switch of our own uses up one count; a change that comes with the count at 0 is
            // the user's.
            if (ownSwitchesPending_ > 0)
                --ownSwitchesPending_;
            else
                noteLayoutSwitch();
        });
    const QSettings state(stateFile(), QSettings::IniFormat);
    fixWhileTyping_ = state.value(QStringLiteral("fixLayoutWhileTyping"), false).toBool();
    spellCheckWanted_ = state.value(QStringLiteral("spellCheck"), true).toBool();
    // setSpellCheck is not used here: a message sent from the constructor would reach no one, as
    // nothing can be connected to it yet. reportMissingDictionary sends it later.
    if (spellCheckWanted_ && speller_->available())
        marks_->setEnabled(true);
}

void LanguageTools::reportMissingDictionary()
{
    if (spellCheckWanted_ && !speller_->available())
        setSpellCheck(true);
}

LanguageTools::~LanguageTools() = default;

void LanguageTools::save() const
{
    QDir().mkpath(QFileInfo(stateFile()).absolutePath());
    QSettings state(stateFile(), QSettings::IniFormat);
    state.setValue(QStringLiteral("spellCheck"), spellCheck());
    state.setValue(QStringLiteral("fixLayoutWhileTyping"), fixWhileTyping_);
}

void LanguageTools::setSpellCheck(bool on)
{
    if (on && !speller_->available()) {
        if (!toldNoDictionary_)
            emit message(QStringLiteral("Проверка орфографии недоступна: нет словарей ru_RU и "
                                        "en_US (пакеты hunspell-ru, hunspell-en-us)"));
        toldNoDictionary_ = true;
        on = false;
    }
    marks_->setEnabled(on);
    // Without dictionaries the wish stays as it was, for when they come.
    if (speller_->available())
        save();
}

void LanguageTools::setFixWhileTyping(bool on)
{
    fixWhileTyping_ = on;
    // Pause must not take back a conversion made before the switch was turned.
    lastAutoFix_.reset();
    save();
}

void LanguageTools::switchLayout()
{
    // Counted before the call, so that a signal arriving during it is already known as ours. Taken
    // for the user's, it would exempt the next word and drop the record Pause needs.
    ++ownSwitchesPending_;
    activateNextKeyboardLayout();
    // Without X11 no signal will come for it.
    if (qGuiApp->platformName() != QLatin1String("xcb"))
        ownSwitchesPending_ = 0;
}

void LanguageTools::noteLayoutSwitch()
{
    userSwitched_ = true;
    lastAutoFix_.reset();
}

void LanguageTools::fixLayout()
{
    QTextDocument& document = *editor_.document();
    const QTextCursor caret = editor_.control()->textCursor();
    if (lastAutoFix_ && !caret.hasSelection()) {
        const ChangedWord& word = lastAutoFix_->word;
        QTextCursor there(&document);
        there.setPosition(word.position);
        there.setPosition(word.position + int(word.after.size()), QTextCursor::KeepAnchor);
        const int end = word.position + int(word.after.size());
        // The record holds only while the converted word is still in its place and the caret is
        // right behind it or behind the one character that ended it. A six-letter word at 10 ends
        // at 16, and caretAfter is 17: Pause takes it back with the caret at 16 or 17, but at 18
        // goes on to an ordinary repair.
        if (there.selectedText() == word.after &&
            (caret.position() == lastAutoFix_->caretAfter || caret.position() == end)) {
            const EditorSurface::UndoStep step(editor_);
            replaceKeepingFormats(document, word.position, word.before);
            lastAutoFix_.reset();
            // wordEnded switched the layout along with the word, so taking the word back switches
            // once more.
            switchLayout();
            return;
        }
    }
    lastAutoFix_.reset();
    const std::vector<ChangedWord> changed = fixLayoutAtCaret(editor_, *fixer_);
    // A word repaired as it was typed: the next one should come out right.
    if (!caret.hasSelection() && !changed.empty())
        switchLayout();
}

void LanguageTools::wordEnded()
{
    // The first ending key after the user's switch clears the flag, even if no word stands before
    // it; judging resumes with the next.
    if (userSwitched_) {
        userSwitched_ = false;
        return;
    }
    const QTextCursor caret = editor_.control()->textCursor();
    // The key is about to replace the selection, so there is no finished word to judge.
    if (caret.hasSelection())
        return;
    const QTextBlock block = caret.block();
    // The filter runs before the editor inserts the key's character, so the line up to the caret
    // ends with the word itself.
    const QString line = block.text().left(caret.position() - block.position());
    const layoutfix::WordFix fix =
        fixer_->judgeWordBefore(utf16View(line), std::size_t(line.size()));
    if (fix.replacement.empty())
        return;
    const QString after = toQString(fix.replacement);
    const int position = block.position() + int(fix.start);
    {
        // The inner block closes the undo step before the ending key's own character is typed.
        const EditorSurface::UndoStep step(editor_);
        replaceKeepingFormats(*editor_.document(), position, after);
    }
    // line was copied before the replacement and still has the old letters, as many as the new
    // ones. The 1 added to the caret is for the ending character, not yet in the text.
    lastAutoFix_ = AutoFix{{position, line.mid(qsizetype(fix.start), after.size()), after},
                           caret.position() + 1};
    switchLayout();
}

bool LanguageTools::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && fixWhileTyping_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key is never swallowed, only looked at. One that types text inside a word drops the
        // record; one without text, such as an arrow or Shift, leaves it.
        if (endsWord(*key))
            wordEnded();
        else if (!key->text().isEmpty())
            lastAutoFix_.reset();
    }
    return QObject::eventFilter(watched, event);
}

void LanguageTools::prepareEditorPopup(QMenu& popup, const QPoint& at)
{
    // actions() returns a copy of the list, so deleting while looping is sound; a deleted action
    // leaves the menu by itself.
    for (QAction* action : popup.actions())
        if (action->property(SpellingItem).toBool())
            delete action;
    if (!spellCheck())
        return;
    const int position = editor_.control()->cursorForPosition(at).position();
    const auto word = marks_->misspeltWordAt(position);
    if (!word)
        return;
    QTextCursor cursor(editor_.document());
    cursor.setPosition(word->first);
    cursor.setPosition(word->first + word->second, QTextCursor::KeepAnchor);
    const QString text = cursor.selectedText();

    // Taken after the old items are gone. Each new item goes in before this one, so they keep the
    // order they are added in; with an empty menu the null pointer makes them append.
    QAction* first = popup.actions().isEmpty() ? nullptr : popup.actions().first();
    const auto add = [&](const QString& caption, const QString& name, auto&& run) {
        auto* action = new QAction(caption, &popup);
        action->setObjectName(name);
        action->setProperty(SpellingItem, true);
        connect(action, &QAction::triggered, this, run);
        popup.insertAction(first, action);
        return action;
    };
    const int start = word->first;
    const int length = word->second;
    for (const std::u16string& suggestion : speller_->suggestions(utf16View(text))) {
        const QString replacement = toQString(suggestion);
        QAction* action = add(replacement, QStringLiteral("spellingSuggestion"),
                              [this, start, length, replacement] {
                                  QTextCursor edit(editor_.document());
                                  edit.setPosition(start);
                                  edit.setPosition(start + length, QTextCursor::KeepAnchor);
                                  edit.insertText(replacement);
                                  marks_->refresh();
                              });
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
    }
    add(QStringLiteral("Добавить в словарь"), QStringLiteral("spellingAddToDictionary"),
        [this, text] {
            speller_->addToPersonal(utf16View(text));
            // The text has not changed, so no textChanged signal would bring the marks up to date.
            marks_->refresh();
        });
    add(QStringLiteral("Пропустить везде"), QStringLiteral("spellingIgnoreEverywhere"),
        [this, text] {
            speller_->ignoreEverywhere(utf16View(text));
            marks_->refresh();
        });
    QAction* separator = popup.insertSeparator(first);
    // Tagged like the items, so the next pop-up removes it with them.
    separator->setProperty(SpellingItem, true);
}

} // namespace velmor::spell
