#pragma once
// The main window, shown and active, with scripted dialogs: what every GUI
// test of the main window starts from. A dialog the test did not expect fails it.

#include "MainWindow.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace velmor::test {

class ShownMainWindow : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
    MainWindow form;

    void SetUp() override
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join("; ").toStdString();
    }
};

} // namespace velmor::test
