#include "CommandMap.h"
#include "Main.h"
#include "PlatformError.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"
#include "StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::ShownMainWindow;

namespace {

class MainWindow : public ShownMainWindow
{
protected:
    QWidget* editorWidget() { return form.RichEdit1().control(); }
    QWidget* viewport() { return form.RichEdit1().control()->viewport(); }
    QString panel(int i) { return form.StatusLine->panelText(i); }
};

} // namespace

TEST_F(MainWindow, StartsUntitledInHintModeWithEmptyPanels)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zelta Velmor"));
    EXPECT_TRUE(form.Untitled);
    EXPECT_FALSE(form.Modified);
    EXPECT_TRUE(form.StatusLine->simplePanel());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panel(i).isEmpty()) << i;
    EXPECT_TRUE(editorWidget()->hasFocus());
    EXPECT_TRUE(form.RichEdit1().wordWrap());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_EQ(form.ComboBox1->currentText(), form.RichEdit1().font().family());
    // The lists' current items are the shown ones, so the arrow keys step from there.
    EXPECT_EQ(form.ComboBoxFSize->itemText(form.ComboBoxFSize->currentIndex()),
              form.ComboBoxFSize->currentText());
}

TEST_F(MainWindow, ClockWritesTheTimeIntoPanelZero)
{
    form.Timer1Timer(form.Timer1);
    EXPECT_FALSE(panel(0).isEmpty());
    EXPECT_TRUE(panel(1).isEmpty());
}

TEST_F(MainWindow, TypingUpdatesLineCountAndCaretButArrowsDoNot)
{
    QTest::keyClicks(editorWidget(), "a");
    EXPECT_TRUE(form.Modified);
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 1"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:1 Ст:0"));

    QTest::keyClick(editorWidget(), Qt::Key_Return);
    QTest::keyClicks(editorWidget(), "bc");
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 2"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:2 Ст:1"));

    QTest::keyClick(editorWidget(), Qt::Key_Left);
    QTest::keyClick(editorWidget(), Qt::Key_Up);
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:2 Ст:1"));

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(1, 2));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:0 Ст:0"));

    form.RichEdit1().clear();
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 0"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:0 Ст:0"));
}

TEST_F(MainWindow, ADoubleClickIsAPressThatShowsTheSelectedWordsEnd)
{
    QTest::keyClicks(editorWidget(), "hello world");
    QTextCursor inHello(form.RichEdit1().document());
    inHello.setPosition(2);
    const QPoint at = form.RichEdit1().control()->cursorRect(inHello).center();
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(form.RichEdit1().selText(), QStringLiteral("hello"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:5 Ст:0"));
}

TEST_F(MainWindow, MouseOverEditorShowsPanelsAndFreeToolBarShowsHints)
{
    QTest::mouseMove(viewport(), QPoint(20, 20));
    EXPECT_FALSE(form.StatusLine->simplePanel());

    QToolButton* button = form.toolButton("ToolButton1");
    const QPoint overButton = button->mapTo(form.ToolBar1, button->rect().center());
    QTest::mouseMove(form.ToolBar1, overButton);
    EXPECT_FALSE(form.StatusLine->simplePanel());

    QTest::mouseMove(form.ToolBar1, QPoint(form.ToolBar1->width() - 5, 10));
    EXPECT_TRUE(form.StatusLine->simplePanel());
}

TEST_F(MainWindow, HintsGoToTheStatusLineAndShortPartsToToolTips)
{
    form.item("erLAT")->showStatusText(form.menuBar());
    EXPECT_EQ(
        form.StatusLine->simpleText(),
        QStringLiteral("Преобразовать текст в латиницу (Вася -- Vas^). Подробнее -- readme.txt"));
    form.item("erRLAT")->showStatusText(form.menuBar());
    EXPECT_EQ(
        form.StatusLine->simpleText(),
        QStringLiteral("Преобразовать латиницу в текст   (Vas^ -- Вася). Подробнее -- readme.txt"));
    form.item("FileNewItem")->showStatusText(form.menuBar());
    EXPECT_EQ(form.StatusLine->simpleText(), QStringLiteral("Создать новый документ"));
    form.item("ERreverse")->showStatusText(form.menuBar());
    EXPECT_EQ(form.StatusLine->simpleText(), QString());

    EXPECT_EQ(form.toolButton("ToolButton1")->toolTip(), QStringLiteral("Создать"));
    EXPECT_EQ(form.toolButton("ToolButton1")->statusTip(),
              QStringLiteral("Создать новый документ"));
    EXPECT_TRUE(form.toolButton("tbBOLD")->toolTip().isEmpty());
    EXPECT_EQ(hintShortPart("|long"), QString());
    EXPECT_EQ(hintLongPart("only"), QStringLiteral("only"));
}

TEST_F(MainWindow, AMnemonicTwoItemsShareChoosesTheItemItBegins)
{
    QMenu* file = form.menu("FileMenu");
    // Presses `letter` in the open File menu; the file dialog it leads to is cancelled.
    auto press = [&](const QString& letter) {
        file->popup(form.mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        dialogs.files.push_back(QString());
        QTest::sendKeyEvent(QTest::Click, file, Qt::Key_unknown, letter, Qt::NoModifier);
    };
    // "С&оздать" and "&Открыть..." both answer to О; the key chooses Open.
    press(QStringLiteral("о"));
    ASSERT_EQ(dialogs.fileDialogsShown.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogsShown[0].filter, form.OpenDialog.filter);
    EXPECT_FALSE(file->isVisible());
    // A mnemonic of one item alone chooses it as before.
    press(QStringLiteral("к"));
    ASSERT_EQ(dialogs.fileDialogsShown.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogsShown[1].filter, form.SaveDialog.filter);
}

TEST_F(MainWindow, ALongHintIsCutRatherThanWideningTheWindow)
{
    const QSize before = form.size();
    form.item("RusEng1")->showStatusText(form.menuBar());
    ASSERT_TRUE(form.StatusLine->simpleText().startsWith(QStringLiteral("Перевод текста")));
    QTest::qWait(20); // the layout settles on the next turns of the event loop
    EXPECT_EQ(form.size(), before);
}

TEST_F(MainWindow, MenuBarReadsAsTheCommandTables)
{
    QStringList captions;
    for (QAction* a : form.menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              QStringList({"&Файл", "&Правка", "Ф&орматирование", "&Текст", "&Найти...", "&?"}));

    QStringList text;
    for (QAction* a : form.menu("N10")->actions())
        text << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(text.mid(0, 6),
              QStringList({"Rus -- Eng ", "Eng -- Rus", "Реверс", "-", "Русский текст в латиницу",
                           "Латиницу в русский текст"}));
    EXPECT_EQ(form.item("RusEng1")->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_EQ(form.item("FileNewBuf")->shortcut(), QKeySequence("Ctrl+Alt+N"));
    EXPECT_EQ(form.menu("PMREedit")->actions().size(), 5);
    EXPECT_EQ(form.menu("PMTBAlign")->actions().size(), 3);
    EXPECT_EQ(form.toolButton("ToolButton9")->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(form.toolButton("TBFont")->menu(), form.menu("PMTBFont"));
    EXPECT_EQ(form.ComboBoxFSize->count(), 16);
    EXPECT_EQ(form.Button1->text(), QStringLiteral("F"));
    EXPECT_FALSE(form.item("WorldWrap1")->isChecked() && form.item("MAVD")->isChecked());
}

TEST_F(MainWindow, ToolBarButtonsStandWhereTheBarPutsThem)
{
    const struct
    {
        const char* name;
        int left;
        int width;
    } places[] = {
        {"ToolButton1", 0, 23},   {"ToolButton2", 23, 23},  {"ToolButton3", 46, 23},
        {"ToolButton4", 69, 23},  {"SEP1", 92, 8},          {"ToolButton5", 100, 23},
        {"ToolButton6", 123, 23}, {"ToolButton7", 146, 23}, {"ToolButton8", 169, 23},
        {"SEP2", 192, 8},         {"ToolButton9", 200, 36}, {"TBFont", 236, 36},
        {"SEP3", 272, 8},         {"tbITAL", 280, 23},      {"tbBOLD", 303, 23},
        {"tbUND", 326, 23},       {"tbStrOut", 349, 23},    {"SEP4", 372, 8},
        {"tbLAYOUT", 380, 23},    {"ComboBox1", 0, 145},    {"ComboBoxFSize", 145, 48},
        {"Button1", 193, 24},
    };
    for (const auto& place : places) {
        const QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->x(), place.left) << place.name;
        EXPECT_EQ(widget->width(), place.width) << place.name;
    }
}

TEST_F(MainWindow, LayoutShortcutsConvertTheSelection)
{
    QTest::keyClicks(editorWidget(), "Ghbdtn");
    form.RichEdit1().selectAll();
    QTest::keyClick(editorWidget(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(form.RichEdit1().text(), QStringLiteral("Привет"));
    form.RichEdit1().selectAll();
    QTest::keyClick(editorWidget(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(form.RichEdit1().text(), QStringLiteral("Ghbdtn"));
    form.RichEdit1().selectAll();
    form.item("ERreverse")->trigger();
    EXPECT_EQ(form.RichEdit1().text(), QStringLiteral("Привет"));
}

TEST_F(MainWindow, AFailingCommandEndsInTheErrorBox)
{
    form.runCommand(&TMainForm::RusEng1Click, nullptr); // succeeds: nothing shown
    EXPECT_TRUE(dialogs.errors.isEmpty());
    form.firstShowLoadSettings = [] { throw PlatformError("Invalid numeric input"); };
    form.FormShow(&form);
    EXPECT_EQ(dialogs.errors, QStringList({"Invalid numeric input."}));
}
