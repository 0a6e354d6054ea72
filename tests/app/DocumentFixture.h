#pragma once
// The main window with scripted dialogs and a folder of its own, for the
// tests of the document commands.

#include "FileFaults.h"
#include "MainWindow.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "ShownMainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velmor::test {

inline const QString NewFileCaption = QStringLiteral("Zelta Velmor  --  Новый файл");

inline QString fileCaption(const QString& name)
{
    return QStringLiteral("Zelta Velmor  -- ") + name;
}

class Documents : public ShownMainWindow
{
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    EditorSurface& editor() { return form.editor(); }
    // Types `text` into the editor, one key press per character.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor().control(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    // Runs a command as its menu item does, errors ending in the error box.
    void run(MainWindow::Handler handler) { form.runCommand(handler); }

    // Save As to `name`, confirmed, replacing the file that is there.
    void saveAs(const QString& name)
    {
        dialogs.files.push_back(name);
        if (QFileInfo::exists(name))
            dialogs.answers.push_back(Answer::Yes);
        run(&MainWindow::saveAs);
    }
    void savePlainText(const QString& name)
    {
        dialogs.answers.push_back(Answer::Yes);
        dialogs.files.push_back(name);
        if (QFileInfo::exists(name))
            dialogs.answers.push_back(Answer::Yes);
        run(&MainWindow::savePlainText);
    }
    void open(const QString& name)
    {
        dialogs.files.push_back(name);
        run(&MainWindow::open);
    }

    // The question `asked` had these words, kind, buttons and answers.
    static void expectQuestion(const Question& asked, const Question& expected)
    {
        EXPECT_EQ(asked.text, expected.text);
        EXPECT_EQ(asked.kind, expected.kind);
        EXPECT_EQ(asked.buttons, expected.buttons);
        EXPECT_EQ(asked.defaultAnswer, expected.defaultAnswer);
        EXPECT_EQ(asked.escapeAnswer, expected.escapeAnswer);
    }

    struct Flags
    {
        bool untitled;
        bool modified;
        QString saveTarget;
        QString caption;
    };
    void expectFlags(const Flags& f)
    {
        EXPECT_EQ(form.untitled, f.untitled);
        EXPECT_EQ(form.modified, f.modified);
        EXPECT_EQ(form.saveDialog.fileName, f.saveTarget);
        EXPECT_EQ(form.windowTitle(), f.caption);
    }
};

} // namespace velmor::test
