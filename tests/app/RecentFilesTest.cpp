// Recent files: up to ten, newest first, kept in the state folder between
// runs, a missing file greyed, a chosen one opened after the unsaved-changes
// question.

#include "RecentFiles.h"
#include "DocumentFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>

using namespace velmor;
using velmor::test::Documents;

namespace {

class RecentFilesTest : public Documents
{
protected:
    // A new folder for each test, deleted with the fixture. The window uses it only after
    // keepStateIn().
    QTemporaryDir state;

    // Returns the full name. The local QFile closes on return, so the content is on disk before
    // the caller opens the document.
    QString writeFile(const QString& name, const QByteArray& content = "text\n")
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }
    // The items of the recent-files menu as the user sees it open.
    QStringList shownItems()
    {
        QMenu* menu = form.menu("fileRecent");
        // The menu is never really opened; its items are brought up to date by this signal, so it
        // has to come before they are read.
        emit menu->aboutToShow();
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("-")
                      : action->isEnabled() ? action->text()
                                            : QStringLiteral("(grey) ") + action->text());
        return shown;
    }
};

} // namespace

TEST_F(RecentFilesTest, TenNewestFirstKeptBetweenRunsInTheStateFolder)
{
    form.keepStateIn(state.path());
    QStringList opened;
    for (int i = 1; i <= 12; ++i) {
        // Prepending keeps `opened` in the order expected of the list, newest first: 12.txt down
        // to 1.txt.
        opened.prepend(writeFile(QStringLiteral("%1.txt").arg(i)));
        form.openDocument(opened.front());
    }
    // Index 3 is 9.txt. The list becomes 9, 12, 11, 10, 8 and so on down to 3, ten names in all,
    // and 2.txt and 1.txt drop out.
    form.openDocument(opened.at(3)); // opened again: first once more, not twice
    opened.move(3, 0);
    EXPECT_EQ(form.recentFiles().files(), opened.mid(0, 10));
    ASSERT_TRUE(QFile::exists(state.filePath(QStringLiteral("recent-files"))));

    // The first window is still alive here, so the list must have been written as files were
    // opened, not when the window closes.
    MainWindow nextRun;
    nextRun.keepStateIn(state.path());
    EXPECT_EQ(nextRun.recentFiles().files(), opened.mid(0, 10));
}

TEST_F(RecentFilesTest, TheMenuGreysMissingFilesAndClearsTheList)
{
    form.keepStateIn(state.path());
    // The ampersand is deliberate: Qt reads a single one in a caption as a mnemonic, so the menu
    // must show the name with it doubled.
    const QString kept = writeFile(QStringLiteral("kept & sound.txt"));
    const QString gone = writeFile(QStringLiteral("gone.txt"));
    form.openDocument(kept);
    saveAs(gone); // saved files count too
    // Removed only after it was recorded, so the entry stays first in the list and is merely
    // disabled.
    QFile::remove(gone);

    EXPECT_EQ(shownItems(),
              QStringList({"(grey) &1 " + gone, "&2 " + QString(kept).replace("&", "&&"), "-",
                           "&Очистить список"}));
    form.menu("fileRecent")->findChild<QAction*>(QStringLiteral("recentFilesClear"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.recentFiles().files().isEmpty());
    // An empty list still shows a placeholder, and both it and the clearing item are disabled.
    EXPECT_EQ(shownItems(), QStringList({"(grey) Список пуст", "-", "(grey) &Очистить список"}));
    // A separate object reads the same file, which shows that clearing reached the disk and not
    // just the window's memory.
    RecentFiles reread;
    reread.keepIn(state.filePath(QStringLiteral("recent-files")));
    EXPECT_TRUE(reread.files().isEmpty());
}

TEST_F(RecentFilesTest, ChoosingARecentFileAsksAboutUnsavedChangesFirst)
{
    const QString file = writeFile(QStringLiteral("letter.txt"), "Dear friend");
    form.openDocument(file);
    editor().setText(QStringLiteral("unsaved work"));
    ASSERT_TRUE(form.modified);
    // Called for its effect only: it fills the menu, so that the action looked up next exists.
    shownItems();
    QAction* recent = form.menu("fileRecent")->findChild<QAction*>(QStringLiteral("recentFile1"));
    ASSERT_NE(recent, nullptr);

    // Cancel keeps the unsaved text and opens nothing; No, queued further down for the same
    // action, discards the text and loads the file.
    dialogs.answers.push_back(Answer::Cancel);
    recent->trigger();
    EXPECT_EQ(editor().text(), QStringLiteral("unsaved work"));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("Текст не сохранен!!! Сохранить?"));

    dialogs.answers.push_back(Answer::No);
    recent->trigger();
    EXPECT_EQ(editor().text(), QStringLiteral("Dear friend"));
    EXPECT_EQ(form.windowTitle(), velmor::test::fileCaption(file));
}

TEST_F(RecentFilesTest, WithoutAStateFolderNothingIsWritten)
{
    // With no keepStateIn() call the list works in memory alone, so the file is counted while the
    // state folder stays empty.
    form.openDocument(writeFile(QStringLiteral("a.txt")));
    EXPECT_EQ(form.recentFiles().files().size(), 1);
    EXPECT_TRUE(QDir(state.path()).isEmpty());
}
