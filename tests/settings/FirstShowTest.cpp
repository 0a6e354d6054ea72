// The main window with its options dialog and About box attached as at start-up: the first
// show applies settings.stg to the window, and the menu "&?" reaches both dialogs.

#include "AboutBox.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "SettingsFileBytes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace velmor {
namespace {

class FirstShow : public testing::Test
{
protected:
    // Wires the parts together as the program does: the dialog gets the window's own timer and
    // tool bar, and its colour callback ends in the window's editor. The settings file lies in the
    // temporary directory, and no file exists until a test writes one, which has to happen before
    // showWindow.
    FirstShow()
        : about(QIcon(), &form),
          options(
              *form.autosaveTimer, *form.mainToolBar,
              [this](const QColor& colour) { form.editor().setColor(colour); },
              QDir(dir.path()).filePath(QStringLiteral("settings.stg")).toStdString(), &form)
    {
        form.attachDialogs(&about, &options);
    }

    void showWindow()
    {
        // The focus checks need an active window, hence the wait. A failed ASSERT here returns
        // from this helper only; the calling test goes on.
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void writeFile(const QByteArray& content) { test::writeSettingsFile(options, content); }
    std::optional<QByteArray> fileContents() const { return test::settingsFileContents(options); }
    // Whether every button of the main tool bar is drawn flat; nullopt when they differ.
    std::optional<bool> mainToolBarFlat() const
    {
        // Stays empty until the first button is seen, so a tool bar without buttons also gives
        // nullopt.
        std::optional<bool> flat;
        for (const QToolButton* b : form.mainToolBar->findChildren<QToolButton*>()) {
            // Qt's own overflow button, not one of the window's commands.
            if (b->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            if (flat && *flat != b->autoRaise())
                return std::nullopt;
            flat = b->autoRaise();
        }
        return flat;
    }
    // Chooses a menu item whose command shows a modal dialog; `whileShown` runs inside the
    // showing and must end it.
    void chooseModal(const char* item, QDialog& dialog, const std::function<void()>& whileShown)
    {
        // Both timers have to be set before the trigger at the end, which blocks while the dialog
        // is up. The zero timer fires once the dialog's event loop is running.
        QTimer::singleShot(0, &dialog, [&dialog, whileShown] {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.isModal());
            whileShown();
        });
        // Ends a showing that `whileShown` failed to close, so that the test fails instead of
        // hanging. With the dialog as context object, a timer still pending is dropped when the
        // dialog is destroyed.
        QTimer::singleShot(5000, &dialog, [&dialog] {
            ADD_FAILURE() << "the modal showing did not end";
            dialog.reject();
        });
        form.item(QString::fromLatin1(item))->trigger();
    }

    // The order of these members matters. `options` is built from parts of `form` and the path of
    // `dir`, so both come first; destruction runs backwards, so the two dialogs are gone before
    // the window they were given.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    MainWindow form;
    AboutBox about;
    OptionsDialog options;
};

TEST_F(FirstShow, AppliesTheFileToTheWindowWritesItBackAndFocusesTheEditor)
{
    // Ten minutes, autosave on, flat tool bar, own colour on, then red, green and blue. The
    // hexadecimal $80 is 128 and is written back in decimal.
    const QByteArray lines = "10\r\n1\r\nPF\r\nRGB TRUE\r\n255\r\n0\r\n$80\r\n";
    writeFile(lines);
    showWindow();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(form.autosaveTimer->isActive());
    EXPECT_EQ(form.autosaveTimer->interval(), 10 * 60000);
    EXPECT_EQ(mainToolBarFlat(), true);
    EXPECT_EQ(form.editor().color(), QColor(255, 0, 128));
    EXPECT_EQ(fileContents(), "10\r\n1\r\nPF\r\nRGB TRUE\r\n255\r\n0\r\n128\r\n");
    EXPECT_TRUE(form.editor().control()->hasFocus());
}

TEST_F(FirstShow, ABadFileIsReportedAndTheDefaultsStillApply)
{
    // The second line should be a number. The 5 before it and the colour after it aren't kept
    // either: all settings fall back to the defaults, and RGB FALSE makes the editor white.
    writeFile("5\r\nmany\r\nPF\r\nRGB TRUE\r\n1\r\n2\r\n3\r\n");
    showWindow();
    // The message as ever, and where the bad file was kept before the defaults replaced it.
    const QString kept = test::settingsFilePath(options) + QStringLiteral(".bad");
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("Invalid numeric input.\nФайл настроек сохранён как ") +
                          kept +
                          QStringLiteral(", прежде чем его заменят настройки по умолчанию.")});
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), QByteArray("5\r\nmany\r\nPF\r\nRGB TRUE\r\n1\r\n2\r\n3\r\n"));
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(form.autosaveTimer->interval(), 5 * 60000);
    EXPECT_EQ(mainToolBarFlat(), false);
    EXPECT_EQ(form.editor().color(), QColor(Qt::white));
    EXPECT_EQ(fileContents(), "5\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n");
    EXPECT_TRUE(form.editor().control()->hasFocus());
}

// The same edit is made twice. Cancel leaves the timer at the default five minutes; OK moves it to
// two and changes only the first line of the file.
TEST_F(FirstShow, OptionsFromTheMenuApplyOnOkAndNothingOnCancel)
{
    showWindow();
    chooseModal("helpOptions", options, [this] {
        options.findChild<QLineEdit*>(QStringLiteral("intervalEdit"))->setText(QStringLiteral("2"));
        options.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    EXPECT_EQ(form.autosaveTimer->interval(), 5 * 60000);

    chooseModal("helpOptions", options, [this] {
        options.findChild<QLineEdit*>(QStringLiteral("intervalEdit"))->setText(QStringLiteral("2"));
        options.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(form.autosaveTimer->interval(), 2 * 60000);
    EXPECT_EQ(fileContents(), "2\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n");
}

// The flag is read inside the showing and again after it, so a close that left the colour cycle
// off would be noticed.
TEST_F(FirstShow, AboutBoxTimerRunsAgainOnceTheShowingEnds)
{
    showWindow();
    chooseModal("helpAbout", about, [this] {
        EXPECT_TRUE(about.colourCycleEnabled());
        about.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(about.colourCycleEnabled());
}

} // namespace
} // namespace velmor
