// Spelling and layout repair on the real main window.

#include "LanguageTools.h"
#include "LazyLayout.h"
#include "MainWindow.h"
#include "support/Dictionaries.h"
#include "support/ShownMainWindow.h"

#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdlib>

namespace velmor {
namespace {

// The switches and the personal word list go to folders of this run alone,
// set before any window reads them.
const QTemporaryDir& ownFolders()
{
    // Built on first use, so it is ready when foldersSet asks for it, and deleted when the process
    // ends.
    static const QTemporaryDir folder;
    return folder;
}
// Its initialiser runs along with the globals, ahead of the test bodies. setenv() copies its
// strings, so the temporary byte arrays may end with each statement.
[[maybe_unused]] const bool foldersSet = [] {
    setenv("XDG_STATE_HOME", ownFolders().filePath(QStringLiteral("state")).toUtf8().data(), 1);
    setenv("ENCHANT_CONFIG_DIR", ownFolders().filePath(QStringLiteral("enchant")).toUtf8().data(),
           1);
    return true;
}();

class Language : public test::ShownMainWindow
{
protected:
    void SetUp() override
    {
        // The base must come first, since the editor and the tools are reached through its window.
        ShownMainWindow::SetUp();
        // Without the dictionaries the macro returns from here, and a skip raised in SetUp() keeps
        // the test body from running.
        VELMOR_REQUIRE_DICTIONARIES(tools().speller());
        editor().control()->setFocus();
    }
    EditorSurface& editor() { return form.editor(); }
    spell::LanguageTools& tools() { return *form.languageTools; }
    QTextEdit* control() { return editor().control(); }
    // Key by key; QTest's own typing knows ASCII only.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            // Qt's codes for letter keys equal the capital's code, so 'g' becomes Key_G. Other
            // characters, Cyrillic included, go as Key_unknown and reach the editor through their
            // text.
            const Qt::Key key = c == u' ' ? Qt::Key_Space
                                : c.unicode() < 0x80 && c.isLetter()
                                    ? Qt::Key(c.toUpper().unicode())
                                    : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, control(), key, QString(c), Qt::NoModifier);
        }
    }
    // With its text given: QTest has no character for Pause.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = QString())
    {
        QTest::sendKeyEvent(QTest::Click, control(), key, text, modifiers);
    }
    // The menu action toggles, so it is triggered just when the state differs; asking for the
    // current state changes nothing.
    void setTyping(bool on)
    {
        if (tools().fixWhileTyping() != on)
            form.item(QStringLiteral("textFixLayoutWhileTyping"))->trigger();
    }
};

TEST_F(Language, PauseRepairsTheWordBeforeTheCaretKeepingItsFormatAsOneUndoStep)
{
    type(QStringLiteral("Он "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    control()->setCurrentCharFormat(bold);
    // The keys of привет, typed with the Latin layout on.
    type(QStringLiteral("ghbdtn"));
    press(Qt::Key_Pause);
    EXPECT_EQ(editor().text(), QStringLiteral("Он привет"));
    QTextCursor word(editor().document());
    // привет starts at 3, and charFormat() describes the character before the cursor, so position
    // 5 asks about the letter at 4, one of those replaced.
    word.setPosition(5);
    EXPECT_EQ(word.charFormat().fontWeight(), QFont::Bold);
    editor().undo();
    EXPECT_EQ(editor().text(), QStringLiteral("Он ghbdtn"));
    // The second key, for keyboards without Pause; a space before the caret.
    editor().setSelStart(editor().documentEnd());
    type(QStringLiteral(" "));
    // The shortcut carries a space as its text, yet the result must hold just the one typed before
    // it.
    press(Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier, QStringLiteral(" "));
    EXPECT_EQ(editor().text(), QStringLiteral("Он привет "));
}

TEST_F(Language, OnTheSelectionOnlyTheWrongWordsChange)
{
    // The ; in vtyz;th is the key of ж and becomes a letter, while the comma and question mark
    // after finished words stay. Alex is kept as it is, and the second line goes the other way,
    // from Cyrillic to Latin.
    editor().setText(QStringLiteral("Ghbdtn, rfr ltkf? Nfv vtyz;th Alex\r\nРуддщб цщкдв"));
    editor().selectAll();
    form.item(QStringLiteral("textFixLayout"))->trigger();
    EXPECT_EQ(editor().text(),
              QStringLiteral("Привет, как дела? Там меняжер Alex\r\nHello, world"));
    editor().undo();
    EXPECT_EQ(editor().text(),
              QStringLiteral("Ghbdtn, rfr ltkf? Nfv vtyz;th Alex\r\nРуддщб цщкдв"));
}

TEST_F(Language, WhileTypingAWrongWordChangesWhenEndedAndPauseTakesItBack)
{
    setTyping(true);
    type(QStringLiteral("Alex ghbdtn "));
    EXPECT_EQ(editor().text(), QStringLiteral("Alex привет "));
    // Straight after an automatic change the key reverts it instead of repairing the word before
    // the caret.
    press(Qt::Key_Pause);
    EXPECT_EQ(editor().text(), QStringLiteral("Alex ghbdtn "));
    // Doubtful words, and a word typed after the user switched the layout, stay.
    type(QStringLiteral("b Xfce "));
    tools().noteLayoutSwitch();
    type(QStringLiteral("ghbdtn."));
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(editor().text(), QStringLiteral("Alex ghbdtn b Xfce ghbdtn.\r\n"));
    // Punctuation that is a letter key does not end a word.
    type(QStringLiteral("k.,jdm! "));
    // The dot and the comma are the keys of ю and б, so the word runs on to the exclamation mark:
    // k . , j d m gives любовь.
    EXPECT_EQ(editor().lines().at(1), QStringLiteral("любовь! "));
    setTyping(false);
    type(QStringLiteral("ghbdtn "));
    EXPECT_EQ(editor().lines().at(1), QStringLiteral("любовь! ghbdtn "));
}

TEST_F(Language, MisspeltWordsAreMarkedButNeverTheOneBeingTypedNorInTheFile)
{
    ASSERT_TRUE(tools().spellCheck());
    editor().setText(QStringLiteral("Привет превет hello helo x86 МГУ"));
    tools().marks().refresh();
    // Each pair is start and length: превет at 7 with 6 letters, helo at 20 with 4. x86 and МГУ
    // are not judged, because of the digits and the capitals.
    EXPECT_EQ(tools().marks().marks(), (std::vector<std::pair<int, int>>{{7, 6}, {20, 4}}));
    // The caret right after a word: it is still being typed.
    editor().setSelStart(24);
    tools().marks().refresh();
    EXPECT_EQ(tools().marks().marks(), (std::vector<std::pair<int, int>>{{7, 6}}));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("marked.rtf"));
    editor().lines().saveToFile(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray rtf = saved.readAll();
    EXPECT_FALSE(rtf.contains("\\ul")) << rtf.toStdString();

    form.item(QStringLiteral("editSpellCheck"))->trigger();
    EXPECT_TRUE(tools().marks().marks().empty());
    EXPECT_FALSE(form.item(QStringLiteral("editSpellCheck"))->isChecked());
    // A separate QSettings reads the file, which shows that the switch was stored at once and not
    // just kept in the window.
    EXPECT_FALSE(QSettings(spell::LanguageTools::stateFile(), QSettings::IniFormat)
                     .value(QStringLiteral("spellCheck"))
                     .toBool());
    // The state file is shared by the tests of this run, so the check is switched back on for the
    // windows that follow.
    form.item(QStringLiteral("editSpellCheck"))->trigger();
    EXPECT_TRUE(tools().spellCheck());
}

// In a paragraph of hundreds of kilobytes only what is shown is checked: the
// marks follow the view, and a word far out of it is looked up on its own.
TEST_F(Language, InALongParagraphOnlyTheShownWordsAreMarked)
{
    const QString middle = QString(QStringLiteral("слово word ")).repeated(20000);
    editor().setText(QStringLiteral("превет ") + middle + QStringLiteral("helo конец"));
    // The middle is 11 characters repeated 20000 times, so helo starts at 7 + 220000 = 220007.
    const int far = int(7 + middle.size());
    // Inside the first слово, so that превет does not count as the word being typed and can be
    // marked.
    editor().setSelStart(9);
    QCoreApplication::processEvents();
    tools().marks().refresh();
    EXPECT_EQ(tools().marks().marks(), (std::vector<std::pair<int, int>>{{0, 6}}));
    // Two letters into helo; the answer is the word's start and length, though no mark stands
    // there.
    EXPECT_EQ(tools().marks().misspeltWordAt(far + 2), (std::pair{far, 4}));

    // The view at the end, once the layout has reached it.
    layOutWholeDocument(*editor().document());
    // With the caret at конец, helo is not the word being typed. The mark on превет must go, as it
    // is out of view.
    editor().setSelStart(editor().documentEnd() - 1);
    editor().setSelLength(0);
    QCoreApplication::processEvents();
    tools().marks().refresh();
    EXPECT_EQ(tools().marks().marks(), (std::vector<std::pair<int, int>>{{far, 4}}));
}

TEST_F(Language, ThePopUpOffersSuggestionsAndTheWordLists)
{
    editor().setText(QStringLiteral("Мой превет и Велмор"));
    QMenu& popup = *form.menu(QStringLiteral("editorPopup"));
    const auto pointAt = [&](int position) {
        QTextCursor at(editor().document());
        at.setPosition(position);
        // cursorRect() gives the narrow caret at the position; two pixels to the right falls on
        // the character that follows.
        return control()->cursorRect(at).center() + QPoint(2, 0);
    };
    const auto named = [&](const QString& name) {
        QList<QAction*> found;
        for (QAction* action : popup.actions())
            if (action->objectName() == name)
                found.append(action);
        return found;
    };

    tools().prepareEditorPopup(popup, pointAt(1));
    EXPECT_TRUE(named(QStringLiteral("spellingSuggestion")).isEmpty());
    EXPECT_EQ(popup.actions().first()->objectName(), QStringLiteral("popupUndo"));

    // Position 6 lies in превет, which covers 4 to 9. Its suggestions must come before the
    // standing items, which began with Undo for a correct word.
    tools().prepareEditorPopup(popup, pointAt(6));
    const QList<QAction*> suggestions = named(QStringLiteral("spellingSuggestion"));
    ASSERT_FALSE(suggestions.isEmpty());
    EXPECT_LE(suggestions.size(), 5);
    EXPECT_EQ(popup.actions().first(), suggestions.first());
    QAction* right = nullptr;
    for (QAction* s : suggestions)
        if (s->text() == QStringLiteral("привет"))
            right = s;
    ASSERT_NE(right, nullptr);
    right->trigger();
    EXPECT_EQ(editor().text(), QStringLiteral("Мой привет и Велмор"));

    tools().prepareEditorPopup(popup, pointAt(16));
    ASSERT_EQ(named(QStringLiteral("spellingAddToDictionary")).size(), 1);
    // Writes to the personal word list, one reason why these tests point it at a folder of their
    // own.
    named(QStringLiteral("spellingAddToDictionary")).first()->trigger();
    EXPECT_FALSE(tools().speller().isMisspelt(u"Велмор"));
    // Items of an earlier pop-up go before the next one shows.
    tools().prepareEditorPopup(popup, pointAt(1));
    EXPECT_TRUE(named(QStringLiteral("spellingAddToDictionary")).isEmpty());
}

} // namespace
} // namespace velmor
