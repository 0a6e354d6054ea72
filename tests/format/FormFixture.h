#pragma once
// The main window, shown and active, with scripted dialogs: the tests of the
// formatting, alignment, editing and search commands drive it as a user would.

#include "EditorSurface.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmor::test {

class Form : public ShownMainWindow
{
protected:
    EditorSurface& editor = form.editor();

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
