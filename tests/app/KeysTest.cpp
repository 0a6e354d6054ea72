// The keys a Linux user expects, beside the command map's own: each reaches
// its item with the Latin layout on and, as the same physical keys, with the
// Russian one.

#include "LayoutKeys.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"

#include "FindDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::ShownMainWindow;

namespace {

class Keys : public ShownMainWindow
{
protected:
    QWidget* editorWidget() { return form.editor().control(); }

    // Presses `keys` in the editor; how many times `item` ran.
    int press(const char* item, QKeyCombination keys)
    {
        QSignalSpy ran(form.item(QString::fromLatin1(item)), &QAction::triggered);
        // Qt's test keys know no Cyrillic, so the key goes with an empty text.
        QTest::sendKeyEvent(QTest::Click, editorWidget(), keys.key(), QString(),
                            keys.keyboardModifiers());
        // What the item opened closes again, and the window is active as before.
        form.findDialog->close();
        if (QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            popup->close();
        QApplication::setActiveWindow(&form);
        editorWidget()->setFocus();
        return int(ran.count());
    }
};

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// A Cyrillic key as Qt names it: by its capital letter.
Qt::Key cyrillic(char16_t capital)
{
    return Qt::Key(capital);
}

} // namespace

TEST_F(Keys, EveryNewKeyReachesItsItemInBothLayouts)
{
    const struct
    {
        const char* item;
        QKeyCombination latin;
        QKeyCombination russian; // the same physical keys in the ЙЦУКЕН layout
    } keys[] = {
        {"formatBold", Ctrl | Qt::Key_B, Ctrl | cyrillic(u'И')},
        {"formatItalic", Ctrl | Qt::Key_I, Ctrl | cyrillic(u'Ш')},
        {"formatUnderline", Ctrl | Qt::Key_U, Ctrl | cyrillic(u'Г')},
        {"find", Ctrl | Qt::Key_F, Ctrl | cyrillic(u'А')},
        {"editFindNext", QKeyCombination(Qt::Key_F3), QKeyCombination(Qt::Key_F3)},
        {"editFindPrevious", Qt::ShiftModifier | Qt::Key_F3, Qt::ShiftModifier | Qt::Key_F3},
        {"editReplace", Ctrl | Qt::Key_H, Ctrl | cyrillic(u'Р')},
        {"filePrint", Ctrl | Qt::Key_P, Ctrl | cyrillic(u'З')},
        {"fileExit", Ctrl | Qt::Key_Q, Ctrl | cyrillic(u'Й')},
        {"fileSaveAs", CtrlShift | Qt::Key_S, CtrlShift | cyrillic(u'Ы')},
        {"editRedo", CtrlShift | Qt::Key_Z, CtrlShift | cyrillic(u'Я')},
        {"editRedo", Ctrl | Qt::Key_Y, Ctrl | cyrillic(u'Н')},
        {"formatAlignLeft", Ctrl | Qt::Key_L, Ctrl | cyrillic(u'Д')},
        {"formatAlignCenter", Ctrl | Qt::Key_E, Ctrl | cyrillic(u'У')},
        {"formatAlignRight", Ctrl | Qt::Key_R, Ctrl | cyrillic(u'К')},
        {"formatAlignJustify", Ctrl | Qt::Key_J, Ctrl | cyrillic(u'О')},
        {"textFontLarger", CtrlShift | Qt::Key_Greater, CtrlShift | cyrillic(u'Ю')},
        {"textFontSmaller", CtrlShift | Qt::Key_Less, CtrlShift | cyrillic(u'Б')},
        {"textRusToEng", Ctrl | Qt::Key_F1, Ctrl | Qt::Key_F1},
        {"textRusToEng", CtrlShift | Qt::Key_F1, CtrlShift | Qt::Key_F1},
        {"textEngToRus", CtrlShift | Qt::Key_F2, CtrlShift | Qt::Key_F2},
        // The command map's own keys, typed in the Russian layout.
        {"editCopy", Ctrl | Qt::Key_C, Ctrl | cyrillic(u'С')},
        {"textInsertDate", Ctrl | Qt::Key_D, Ctrl | cyrillic(u'В')},
    };
    QTest::keyClicks(editorWidget(), "text");
    for (const auto& key : keys) {
        for (QKeyCombination keys : {key.latin, key.russian}) {
            // Redo answers only when there is something to redo; the close
            // question keeps the window open; the dialogs are cancelled.
            form.editor().undo();
            form.modified = true;
            dialogs.answers = {Answer::Cancel};
            dialogs.printAnswers = {false};
            dialogs.files = {QString()};
            EXPECT_EQ(press(key.item, keys), 1)
                << key.item << " " << QKeySequence(keys).toString().toStdString();
        }
    }
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Keys, TheMenuShowsTheSecondPairForDesktopsThatTakeCtrlF1AndF2)
{
    EXPECT_EQ(form.item("textRusToEng")->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+F1"), QKeySequence("Ctrl+Shift+F1")}));
    EXPECT_EQ(form.item("textEngToRus")->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+F2"), QKeySequence("Ctrl+Shift+F2")}));
    EXPECT_EQ(form.item("formatBold")->shortcut(), QKeySequence("Ctrl+B"));
    EXPECT_EQ(form.item("editRedo")->shortcuts().size(), 2);
}

TEST_F(Keys, TheBoxesGiveTheirKeysToTheWindowInTheRussianLayoutToo)
{
    form.editor().setText(QStringLiteral("bold"));
    form.editor().selectAll();
    QWidget* sizeBox = form.findChild<QWidget*>(QStringLiteral("fontSizeBox"));
    ASSERT_NE(sizeBox, nullptr);
    sizeBox->setFocus();
    QSignalSpy bold(form.item("formatBold"), &QAction::triggered);
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), cyrillic(u'И'), QString(), Ctrl);
    EXPECT_EQ(bold.count(), 1);
}

TEST_F(Keys, LatinKeysOfTheRussianLayout)
{
    const struct
    {
        QKeyCombination typed;
        QKeyCombination latin;
    } cases[] = {
        {Ctrl | cyrillic(u'С'), Ctrl | Qt::Key_C},
        {CtrlShift | cyrillic(u'Б'), CtrlShift | Qt::Key_Less},
        {Ctrl | cyrillic(u'Б'), Ctrl | Qt::Key_Comma},
        {Ctrl | cyrillic(u'Х'), Ctrl | Qt::Key_BracketLeft},
        {Ctrl | Qt::Key_C, Ctrl | Qt::Key_C},           // a Latin key stays
        {Ctrl | cyrillic(u'Ё'), Ctrl | cyrillic(u'Ё')}, // not a key of the table
        {QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::Key_F1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(latinKeys(c.typed), c.latin) << QKeySequence(c.typed).toString().toStdString();
}

TEST_F(Keys, AltQuestionMarkOpensTheHelpMenuInsteadOfTypingIt)
{
    QMenu* help = form.menu("helpMenu");
    const QKeyCombination presses[] = {
        Qt::AltModifier | Qt::ShiftModifier | Qt::Key_Question, // Shift+/ US, Shift+7 Russian
        Qt::AltModifier | Qt::ShiftModifier | Qt::Key_Slash,
        Qt::AltModifier | Qt::ShiftModifier | Qt::Key_Comma, // the US "?" key, Russian layout
        Qt::AltModifier | Qt::Key_Question,
    };
    for (QKeyCombination keys : presses) {
        QTest::keyClick(editorWidget(), keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(help->isVisible()) << QKeySequence(keys).toString().toStdString();
        help->close();
        form.menuBar()->setActiveAction(nullptr);
        QApplication::setActiveWindow(&form);
        editorWidget()->setFocus();
    }
    EXPECT_TRUE(form.editor().text().isEmpty());
}
