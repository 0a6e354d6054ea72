/*
 * Drives a shown main window with synthetic keys, mouse events and triggered actions, then checks
 * what the user would see: panels, hints, menus, tool-bar positions and error boxes. The fixture
 * supplies the window as `form` and the scripted dialogs as `dialogs`; an answer has to be queued
 * before the action that opens a dialog, and the record of what was shown is read afterwards. The
 * status line has two modes, one free hint text or three separate panels, and several tests depend
 * on which mode is current. Some effects arrive only through the event loop, so those tests let
 * events run before they look.
 */
#include "MainWindow.h"
#include "CommandMap.h"
#include "PlatformError.h"
#include "QtPrinters.h"
#include "RegionalFormats.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"
#include "StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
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

// Shorthands over the inherited window. Keys are sent to the editor control itself but mouse
// events to its viewport, because a Qt scroll area receives the mouse there and its mouse
// coordinates are relative to it.
class MainWindowTest : public ShownMainWindow
{
protected:
    QWidget* editorWidget() { return form.editor().control(); }
    QWidget* viewport() { return form.editor().control()->viewport(); }
    // Panel 0 holds the clock, panel 1 the line count and panel 2 the caret position.
    QString panel(int i) { return form.statusLine->panelText(i); }
};

} // namespace

TEST_F(MainWindowTest, StartsUntitledInHintModeWithEmptyPanels)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zelta Velmor"));
    EXPECT_TRUE(form.untitled);
    EXPECT_FALSE(form.modified);
    EXPECT_TRUE(form.statusLine->simplePanel());
    // On a loaded machine showing the window can take over a second, and then
    // the clock has rightly ticked once; its panel may only hold a time.
    const auto clockShowsRecentTime = [this] {
        // Taken once, so that all thirty candidates are counted back from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        // Tries the present second and the 29 before it. If showing the window took two seconds
        // after the tick, the panel matches at `back` == 2; a text that is not a time in the long
        // format matches none.
        for (int back = 0; back < 30; ++back)
            if (panel(0) == longTimeString(now.addSecs(-back)))
                return true;
        return false;
    };
    EXPECT_TRUE(panel(0).isEmpty() || clockShowsRecentTime()) << panel(0).toStdString();
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(panel(i).isEmpty()) << i;
    EXPECT_TRUE(editorWidget()->hasFocus());
    EXPECT_TRUE(form.editor().wordWrap());
    EXPECT_TRUE(form.clockTimer->isActive());
    EXPECT_EQ(form.clockTimer->interval(), 1000);
    EXPECT_EQ(form.fontNameBox->currentText(), form.editor().font().family());
    // The lists' current items are the shown ones, so the arrow keys step from there.
    EXPECT_EQ(form.fontSizeBox->itemText(form.fontSizeBox->currentIndex()),
              form.fontSizeBox->currentText());
}

TEST_F(MainWindowTest, ClockWritesTheTimeIntoPanelZero)
{
    // Called directly, so the test need not wait out the timer's 1000 ms. Panel 1 staying empty
    // shows that a tick does not fill in the line count.
    form.updateClock();
    EXPECT_FALSE(panel(0).isEmpty());
    EXPECT_TRUE(panel(1).isEmpty());
}

TEST_F(MainWindowTest, TypingUpdatesLineCountAndTheCaretPanelFollowsEveryMove)
{
    QTest::keyClicks(editorWidget(), "a");
    EXPECT_TRUE(form.modified);
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 1"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:1 Ст:0"));

    QTest::keyClick(editorWidget(), Qt::Key_Return);
    QTest::keyClicks(editorWidget(), "bc");
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 2"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:2 Ст:1"));

    // The panel is written once the key's command is over.
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(editorWidget(), key);
        QCoreApplication::processEvents();
        return panel(2);
    };
    EXPECT_EQ(press(Qt::Key_Left), QStringLiteral(" Кол:1 Ст:1"));
    EXPECT_EQ(press(Qt::Key_Up), QStringLiteral(" Кол:1 Ст:0"));
    press(Qt::Key_Down);
    EXPECT_EQ(press(Qt::Key_End), QStringLiteral(" Кол:2 Ст:1"));

    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(1, 2));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:0 Ст:0"));

    form.editor().clear();
    // An empty text counts as 0 lines, although a QTextDocument still holds one block then; a
    // single typed character makes it 1.
    EXPECT_EQ(panel(1), QStringLiteral("Строк в тексте: 0"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:0 Ст:0"));
}

// A panel widens with a longer text and moves the panels after it; a new
// text asks nothing of the window's own layout, which would repaint the whole
// window at every caret move.
TEST_F(MainWindowTest, PanelsGrowWithTheirTextWithoutLayingOutTheWindow)
{
    // Leaves hint mode and lets the layout run, so that the labels have real positions before they
    // are measured.
    form.statusLine->setSimplePanel(false);
    QCoreApplication::processEvents();
    const auto* caret = form.statusLine->findChild<QLabel*>(QStringLiteral("Panel2"));
    const auto* lines = form.statusLine->findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_TRUE(caret && lines);
    const int caretX = caret->x();
    EXPECT_GT(caretX, lines->geometry().right());

    // Counts the layout requests that reach the window or the status line. The filter returns
    // false, so the events still go on to their receivers and the layout works as usual.
    struct LayoutRequests : QObject
    {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen += event->type() == QEvent::LayoutRequest;
            return false;
        }
    } requests;
    form.installEventFilter(&requests);
    form.statusLine->installEventFilter(&requests);
    form.statusLine->setPanelText(2, QStringLiteral(" Кол:1 Ст:0"));
    form.statusLine->setPanelText(2, QStringLiteral(" Кол:2 Ст:0"));
    // Qt posts layout requests instead of delivering them at once. Without this wait the count
    // would be 0 even if the texts had asked for a layout.
    QTest::qWait(20);
    EXPECT_EQ(requests.seen, 0);

    const QString longer = QStringLiteral("Строк в тексте: 1234567890123");
    // Panel 1 stands before the caret panel, so its growth has to push the caret label to the
    // right of `caretX` without overlapping it.
    form.statusLine->setPanelText(1, longer);
    QCoreApplication::processEvents();
    EXPECT_GE(lines->width(), lines->fontMetrics().horizontalAdvance(longer));
    EXPECT_GT(caret->x(), caretX);
    EXPECT_GT(caret->x(), lines->geometry().right());
}

TEST_F(MainWindowTest, ADoubleClickIsAPressThatShowsTheSelectedWordsEnd)
{
    QTest::keyClicks(editorWidget(), "hello world");
    // This cursor only measures a place and does not move the editor's own caret. Position 2 lies
    // inside "hello", so the double click falls within the word; the selection then runs from 0 to
    // 5, and the panel shows its end, column 5.
    QTextCursor inHello(form.editor().document());
    inHello.setPosition(2);
    const QPoint at = form.editor().control()->cursorRect(inHello).center();
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(form.editor().selText(), QStringLiteral("hello"));
    EXPECT_EQ(panel(2), QStringLiteral(" Кол:5 Ст:0"));
}

TEST_F(MainWindowTest, MouseOverEditorShowsPanelsAndFreeToolBarShowsHints)
{
    // The window starts in hint mode, so this move really has to switch to the panels.
    QTest::mouseMove(viewport(), QPoint(20, 20));
    EXPECT_FALSE(form.statusLine->simplePanel());

    QToolButton* button = form.toolButton("toolNew");
    // The event goes to the bar itself, so the button's centre is translated into the bar's
    // coordinates. A move over a button leaves the mode alone; only the free space near the right
    // end brings the hints back.
    const QPoint overButton = button->mapTo(form.mainToolBar, button->rect().center());
    QTest::mouseMove(form.mainToolBar, overButton);
    EXPECT_FALSE(form.statusLine->simplePanel());

    QTest::mouseMove(form.mainToolBar, QPoint(form.mainToolBar->width() - 5, 10));
    EXPECT_TRUE(form.statusLine->simplePanel());
}

TEST_F(MainWindowTest, HintsGoToTheStatusLineAndShortPartsToToolTips)
{
    // Sends the action's hint as a status tip event to the menu bar, from where it travels up to
    // the window, just as when an item is highlighted.
    form.item("textToLatin")->showStatusText(form.menuBar());
    EXPECT_EQ(
        form.statusLine->simpleText(),
        QStringLiteral("Преобразовать текст в латиницу (Вася -- Vas^). Подробнее -- readme.txt"));
    form.item("textFromLatin")->showStatusText(form.menuBar());
    EXPECT_EQ(
        form.statusLine->simpleText(),
        QStringLiteral("Преобразовать латиницу в текст (Vas^ -- Вася). Подробнее -- readme.txt"));
    form.item("fileNew")->showStatusText(form.menuBar());
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("Создать новый документ"));
    form.item("textSwapLayouts")->showStatusText(form.menuBar());
    // An item without a hint empties the line, so the text of the previous item does not stay
    // behind.
    EXPECT_EQ(form.statusLine->simpleText(), QString());

    EXPECT_EQ(form.toolButton("toolNew")->toolTip(), QStringLiteral("Создать"));
    EXPECT_EQ(form.toolButton("toolNew")->statusTip(), QStringLiteral("Создать новый документ"));
    // A tool tip added where the tables had no hint leaves the status line as it was.
    EXPECT_EQ(form.toolButton("toolBold")->toolTip(), QStringLiteral("Полужирный"));
    EXPECT_TRUE(form.toolButton("toolBold")->statusTip().isEmpty());
    // A bar separates the short part from the long one. With nothing before the bar the short part
    // is empty; with no bar at all the whole text serves as the long part.
    EXPECT_EQ(hintShortPart("|long"), QString());
    EXPECT_EQ(hintLongPart("only"), QStringLiteral("only"));
}

TEST_F(MainWindowTest, AMnemonicTwoItemsShareChoosesTheItemItBegins)
{
    QMenu* file = form.menu("fileMenu");
    // Presses `letter` in the open File menu; the file dialog it leads to is cancelled.
    auto press = [&](const QString& letter) {
        // popup() returns at once, unlike exec(), so the test can go on to send the key to the
        // open menu.
        file->popup(form.mapToGlobal(QPoint(0, 0)));
        // A failure here leaves only the lambda, not the test; the size checks after each call
        // then stop the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        // An empty name stands for a cancelled dialog. It is queued before the key, because the
        // dialog is asked for while the key is handled.
        dialogs.files.push_back(QString());
        // The Cyrillic letter is carried as the event's text, with no key code of its own.
        QTest::sendKeyEvent(QTest::Click, file, Qt::Key_unknown, letter, Qt::NoModifier);
    };
    // "С&оздать" and "&Открыть..." both answer to О; the key chooses Open.
    press(QStringLiteral("о"));
    ASSERT_EQ(dialogs.fileDialogsShown.size(), 1u);
    // The filter tells which dialog came up. The record grows across both presses, so the second
    // dialog is at index 1.
    EXPECT_EQ(dialogs.fileDialogsShown[0].filter, form.openDialog.filter);
    EXPECT_FALSE(file->isVisible());
    // A mnemonic of one item alone chooses it as before.
    press(QStringLiteral("к"));
    ASSERT_EQ(dialogs.fileDialogsShown.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogsShown[1].filter, form.saveDialog.filter);
}

TEST_F(MainWindowTest, ALongHintIsCutRatherThanWideningTheWindow)
{
    const QSize before = form.size();
    form.item("textRusToEng")->showStatusText(form.menuBar());
    // Makes sure the long hint really is on the line; otherwise an unchanged size would prove
    // nothing.
    ASSERT_TRUE(form.statusLine->simpleText().startsWith(QStringLiteral("Перевод текста")));
    QTest::qWait(20); // the layout settles on the next turns of the event loop
    EXPECT_EQ(form.size(), before);
}

TEST_F(MainWindowTest, MenuBarReadsAsTheCommandTables)
{
    QStringList captions;
    for (QAction* a : form.menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              QStringList({"&Файл", "&Правка", "Ф&орматирование", "&Текст", "&Найти...", "&?"}));

    // Separators are written as "-" so that their place is checked along with the captions. The
    // trailing space in "Rus -- Eng " belongs to the caption.
    QStringList text;
    for (QAction* a : form.menu("textMenu")->actions())
        text << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(text.mid(0, 6),
              QStringList({"Rus -- Eng ", "Eng -- Rus", "Реверс", "-", "Русский текст в латиницу",
                           "Латиницу в русский текст"}));
    EXPECT_EQ(form.item("textRusToEng")->shortcut(), QKeySequence("Ctrl+F1"));
    EXPECT_EQ(form.item("fileNewFromClipboard")->shortcut(), QKeySequence("Ctrl+Alt+N"));
    EXPECT_EQ(form.menu("editorPopup")->actions().size(), 5);
    EXPECT_EQ(form.menu("alignmentPopup")->actions().size(), 3);
    EXPECT_EQ(form.toolButton("toolAlignment")->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(form.toolButton("toolQuickFont")->menu(), form.menu("quickFontPopup"));
    EXPECT_EQ(form.fontSizeBox->count(), 16);
    EXPECT_EQ(form.textColourButton->text(), QStringLiteral("F"));
    EXPECT_FALSE(form.item("formatWordWrap")->isChecked() &&
                 form.item("textDateStampOnNew")->isChecked());
}

TEST_F(MainWindowTest, ToolBarButtonsStandWhereTheBarPutsThem)
{
    // Positions in pixels within the parent widget. Each left edge is the previous left plus its
    // width, as in 69 + 23 = 92 for the first separator and 92 + 8 = 100 for Undo, so changing one
    // width shifts the rows after it. The count starts again from 0 at fontNameBox.
    const struct
    {
        const char* name;
        int left;
        int width;
    } places[] = {
        {"toolNew", 0, 23},
        {"toolOpen", 23, 23},
        {"toolSave", 46, 23},
        {"toolPrint", 69, 23},
        {"toolSeparator1", 92, 8},
        {"toolUndo", 100, 23},
        {"toolCut", 123, 23},
        {"toolCopy", 146, 23},
        {"toolPaste", 169, 23},
        {"toolSeparator2", 192, 8},
        {"toolAlignment", 200, 36},
        {"toolQuickFont", 236, 36},
        {"toolSeparator3", 272, 8},
        {"toolItalic", 280, 23},
        {"toolBold", 303, 23},
        {"toolUnderline", 326, 23},
        {"toolStrikeOut", 349, 23},
        {"toolSeparator4", 372, 8},
        {"toolKeyboardLayout", 380, 23},
        {"fontNameBox", 0, 145},
        {"fontSizeBox", 145, 48},
        {"textColourButton", 193, 24},
    };
    for (const auto& place : places) {
        const QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->x(), place.left) << place.name;
        EXPECT_EQ(widget->width(), place.width) << place.name;
    }
}

TEST_F(MainWindowTest, LayoutShortcutsConvertTheSelection)
{
    // "Ghbdtn" is what the keys of "Привет" give in the English layout. Ctrl+F2 turns it into
    // Russian and Ctrl+F1 turns it back; the text is selected anew before each command.
    QTest::keyClicks(editorWidget(), "Ghbdtn");
    form.editor().selectAll();
    QTest::keyClick(editorWidget(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(form.editor().text(), QStringLiteral("Привет"));
    form.editor().selectAll();
    QTest::keyClick(editorWidget(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(form.editor().text(), QStringLiteral("Ghbdtn"));
    form.editor().selectAll();
    // This command is given no direction: the text is in Latin letters again at this point, so it
    // becomes Russian.
    form.item("textSwapLayouts")->trigger();
    EXPECT_EQ(form.editor().text(), QStringLiteral("Привет"));
}

TEST_F(MainWindowTest, AFailingCommandEndsInTheErrorBox)
{
    form.runCommand(&MainWindow::convertRusToEng); // succeeds: nothing shown
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Replaces the settings step with one that throws. firstShow() must catch the exception itself
    // and report it once, with a full stop added to the message.
    form.firstShowLoadSettings = [] { throw PlatformError("Invalid numeric input"); };
    form.firstShow();
    EXPECT_EQ(dialogs.errors, QStringList({"Invalid numeric input."}));
}
