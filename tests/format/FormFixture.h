#pragma once
// The main window, shown and active, with scripted dialogs: the tests of the
// formatting, alignment, editing and search commands drive it as a user would.

#include "EditorSurface.h"
#include "Main.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmor::test {

class Form : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
    TMainForm form;
    EditorSurface& editor = form.RichEdit1();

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

    void select(int start, int length)
    {
        editor.setSelStart(start);
        editor.setSelLength(length);
    }
    // Chooses a menu or pop-up item as the user does.
    void choose(const char* item) { form.item(QString::fromLatin1(item))->trigger(); }
    void press(const char* button) { form.toolButton(QString::fromLatin1(button))->click(); }
};

} // namespace velmor::test
