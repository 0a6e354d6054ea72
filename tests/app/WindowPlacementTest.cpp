// The window's size, position and maximised state come back at the next run;
// the first run keeps the window's own size and centring.

#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

// Each test gets a fixture of its own and with it an empty state folder, so no placement leaks
// from one test into another.
class WindowPlacement : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir state;
};

} // namespace

TEST_F(WindowPlacement, TheFirstRunOpensWhereAWindowWithoutAStateFolderOpens)
{
    // Never given a state folder, this window serves as the reference for the default placement.
    MainWindow plain;
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    MainWindow first;
    first.keepStateIn(state.path());
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_EQ(first.geometry(), plain.geometry());
    // Up to 8 pixels of horizontal and vertical offset together are allowed.
    const QPoint centre = first.screen()->availableGeometry().center();
    EXPECT_LE((first.geometry().center() - centre).manhattanLength(), 8) << "centred";
}

TEST_F(WindowPlacement, SizePositionAndMaximisedStateComeBack)
{
    {
        // The inner block ends this window's life before the next one reads the stored state.
        MainWindow window;
        window.keepStateIn(state.path());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(520, 380);
        window.move(40, 30);
        // Lets pending resize and move events be handled before closing stores the placement.
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.close());
    }
    const QString store = state.filePath(QStringLiteral("window"));
    ASSERT_TRUE(QFile::exists(store));
    {
        MainWindow window;
        window.keepStateIn(state.path());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.size(), QSize(520, 380));
        EXPECT_EQ(window.pos(), QPoint(40, 30));
        // Only after the restored size is checked does this second run maximise, leaving a new
        // state for the third window.
        window.showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window.close());
    }
    MainWindow window;
    window.keepStateIn(state.path());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
}

TEST_F(WindowPlacement, AWindowThatStaysOpenStoresNothing)
{
    MainWindow window;
    window.keepStateIn(state.path());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.modified = true;
    // The change flag makes closing ask first. The queued Cancel keeps the window open, and the
    // placement must then not be written.
    dialogs.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(QFile::exists(state.filePath(QStringLiteral("window"))));
}
