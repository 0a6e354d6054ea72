/*
 * Runs whole-file reading and atomic saving against a real temporary folder and checks contents,
 * permissions, links and error messages. Most tests prepare files, call writeFileAtomically or
 * readWholeFile, then list the folder or stat the file to see what the call left behind. Cases
 * that change signals or the user, which would outlast a test in this process, run in a forked
 * child that reports back through its exit status. The folder belongs to the fixture, so a test
 * starts with it empty.
 */
#include "FileAccess.h"

#include "FileFaults.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmor;
using namespace velmor::test;

namespace {

class FileAccess : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Every entry of the folder, hidden ones too: a leftover temporary file shows here.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Keeps the permission, set-id and sticky bits and drops the file type, so the result compares
    // directly with a chmod value.
    static mode_t modeOf(const QString& name)
    {
        struct stat info
        {
        };
        ::stat(QFile::encodeName(name).constData(), &info);
        return info.st_mode & 07777;
    }
};

} // namespace

TEST_F(FileAccess, NewFileGetsTheBytesAndTheRightsOfAFreshFile)
{
    const QString name = path("новый.rtf");
    writeFileAtomically(name, "{\\rtf1 x}");
    EXPECT_EQ(readTestFile(name), QByteArray("{\\rtf1 x}"));
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file is expected to have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(name), 0666 & ~mask);
    EXPECT_EQ(entries(), QStringList{"новый.rtf"});
}

TEST_F(FileAccess, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile)
{
    const QString name = path("doc.rtf");
    // The old text is the longer one, so a write that failed to cut the file would leave its tail
    // behind.
    writeTestFile(name, "old contents, longer than the new ones");
    // A mode that a fresh file would not get under the common mask of 022, so keeping it differs
    // from creating the file anew.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    writeFileAtomically(name, "new");
    EXPECT_EQ(readTestFile(name), QByteArray("new"));
    EXPECT_EQ(modeOf(name), mode_t(0640));
    EXPECT_EQ(entries(), QStringList{"doc.rtf"});
}

TEST_F(FileAccess, ASymbolicLinkStaysAndItsTargetIsReplaced)
{
    const QString target = path("target.rtf");
    const QString link = path("link.rtf");
    writeTestFile(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    writeFileAtomically(link, "new");
    // Renaming a new file over the link's own name would turn the link into a plain file and leave
    // the target with its old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readTestFile(target), QByteArray("new"));
}

TEST_F(FileAccess, FailuresNameTheFileAndTheReason)
{
    writeTestFile(path("plain"), "x");
    QDir(dir.path()).mkdir("folder");
    // The first three names fail before a byte can be written. /dev/full opens normally and then
    // refuses the write with a no-space error, and it is the one case where created() has to be
    // true.
    struct Case
    {
        QString name;
        QString reason;
        bool created;
    };
    const Case cases[] = {
        {path("plain/doc.rtf"), "часть пути не является папкой", false},
        {path("missing/doc.rtf"), "нет такого файла или папки", false},
        {path("folder"), "это папка, а не файл", false},
        {QStringLiteral("/dev/full"), "на диске нет места", true},
    };
    for (const Case& c : cases) {
        try {
            writeFileAtomically(c.name, "bytes");
            ADD_FAILURE() << c.name.toStdString() << " was written";
        } catch (const FileWriteError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(c.name)) << message.toStdString();
            EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
            EXPECT_EQ(e.created(), c.created) << message.toStdString();
        }
    }
    EXPECT_EQ(readTestFile(path("plain")), QByteArray("x"));
}

TEST_F(FileAccess, AWriteThatRunsOutOfSpaceLeavesTheOldFileExactlyAsItWas)
{
    const QString name = path("doc.rtf");
    writeTestFile(name, "old");
    {
        // The limit object lives only in this block, so it is destroyed before the checks below. A
        // text of 4096 bytes is far over 16, so the write has to break off partway.
        const FileSizeLimit limit(16);
        EXPECT_THROW(writeFileAtomically(name, std::string(4096, 'n')), FileWriteError);
    }
    EXPECT_EQ(readTestFile(name), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{"doc.rtf"});
}

TEST_F(FileAccess, ReadsAWholeFileAndFilesWhoseSizeTheSystemDoesNotKnow)
{
    const QString name = path("doc.txt");
    // The length is given because the text has a zero byte inside; without it the literal would
    // end at a.
    writeTestFile(name, QByteArray("a\0b", 3));
    EXPECT_EQ(readWholeFile(name), std::string("a\0b", 3));
    // The kernel reports a size of 0 for this file, so a reader that trusted the size would return
    // an empty string.
    EXPECT_NE(readWholeFile("/proc/self/status").find("Pid:"), std::string::npos);
}

TEST_F(FileAccess, RefusesWhatItCannotOrShouldNotRead)
{
    QDir(dir.path()).mkdir("folder");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // blocking open would hang the test.
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Larger than the limit without taking the space: a sparse file.
    const QString huge = path("huge.rtf");
    writeTestFile(huge, "");
    // One byte over the limit, the smallest size that exceeds it.
    ASSERT_TRUE(QFile::resize(huge, MaxOpenFileBytes + 1));
    struct Case
    {
        QString name;
        QString reason;
    };
    const Case cases[] = {
        {path("missing.rtf"), "нет такого файла или папки"},
        {path("folder"), "это папка, а не файл"},
        {fifo, "это не обычный файл"},
        {huge, "больше 256 МБ"},
    };
    for (const Case& c : cases) {
        try {
            readWholeFile(c.name);
            ADD_FAILURE() << c.name.toStdString() << " was read";
        } catch (const PlatformError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(c.name)) << message.toStdString();
            EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        }
    }
}

TEST_F(FileAccess, AFileLongerThanItsReportedSizeStopsAtTheLimit)
{
    // The kernel's files report a size of 0 and still have contents.
    EXPECT_THROW(readWholeFile("/proc/self/status", 16), PlatformError);
}

namespace {

// Runs `body` in a child process, as the user nobody when `asNobody`, and
// gives its exit status; -1 when a signal ended it.
int inChild(const std::function<int()>& body, bool asNobody = false)
{
    // The child has to leave through _exit. Returning would carry on the test run in a second
    // process, and the fixture's destructor there would delete the folder the parent still uses.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Status 90 tells a failure here from a result of the body.
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        int status = 91;
        try {
            // An exception may not leave the child, so it becomes status 92. Bodies return small
            // numbers, which keeps their results apart from these codes.
            status = body();
        } catch (...) {
            status = 92;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Follows symbolic links. The structure starts zeroed, so zeros come back when the call fails.
struct stat statOf(const QString& name)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(name).constData(), &info);
    return info;
}

} // namespace

TEST_F(FileAccess, AFileSizeLimitFailsTheSaveInsteadOfEndingTheEditor)
{
    const QString name = path("doc.rtf");
    writeTestFile(name, "old");
    // Run in a child because the limit and the signal setting apply to the whole process and the
    // hard limit could not be raised again without privilege.
    const int status = inChild([&] {
        // The default action of this signal ends the process. If the save did not deal with it,
        // the child would die and inChild would give -1.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeFileAtomically(name, std::string(4096, 'n'));
        } catch (const FileWriteError& e) {
            // The statuses tell the outcomes apart: 0 for an error that names the size limit, 1
            // for an error with another reason, 2 for a save that reported success.
            return std::string(e.what()).find("превысил") != std::string::npos ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readTestFile(name), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{"doc.rtf"});
}

TEST_F(FileAccess, TemporariesLeftByAKilledSaveGoAtTheNextSaveOfTheTarget)
{
    const QString name = path("doc.rtf");
    writeTestFile(name, "old");
    // Near misses that have to survive: a suffix of five characters, one of seven, one with a sign
    // that is not a letter or digit, another target's name, a name without the leading dot, and a
    // fitting name whose file is locked. AbC123 below has six letters and digits and is the one to
    // go.
    const QStringList others = {
        ".doc.rtf.velmor-AbC12",    ".doc.rtf.velmor-AbC1234", ".doc.rtf.velmor-AbC12!",
        ".other.rtf.velmor-AbC123", "doc.rtf.velmor-AbC123",   ".doc.rtf.velmor-Locked",
    };
    for (const QString& other : others)
        writeTestFile(path(other), "x");
    writeTestFile(path(".doc.rtf.velmor-AbC123"), "left by a killed save");
    // A save of another editor that is still writing its temporary holds it locked.
    const int locked =
        ::open(QFile::encodeName(path(".doc.rtf.velmor-Locked")).constData(), O_RDONLY);
    // A flock belongs to the open file, not to the process, so a second open by the save in this
    // same process still meets the lock.
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    writeFileAtomically(name, "new");
    ::close(locked);
    EXPECT_EQ(readTestFile(name), QByteArray("new"));
    QStringList expected = others;
    expected << "doc.rtf";
    expected.sort();
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST_F(FileAccess, AHardLinkedFileIsWrittenInPlaceSoEveryNameSeesTheNewText)
{
    const QString name = path("doc.rtf");
    const QString link = path("link.rtf");
    writeTestFile(name, "old contents, longer than the new ones");
    ASSERT_EQ(::link(QFile::encodeName(name).constData(), QFile::encodeName(link).constData()), 0);
    // A rename would give doc.rtf a new inode and leave link.rtf with the old text. The same inode
    // and a link count of 2 show that the file itself was rewritten.
    const ino_t inode = statOf(name).st_ino;
    writeFileAtomically(name, "new");
    EXPECT_EQ(readTestFile(link), QByteArray("new"));
    EXPECT_EQ(statOf(name).st_ino, inode);
    EXPECT_EQ(statOf(name).st_nlink, 2u);
    QStringList found = entries();
    found.sort();
    EXPECT_EQ(found, QStringList({"doc.rtf", "link.rtf"}));
}

// Someone else's file that we may write (a shared group file, a file in a
// folder that takes no new files) keeps its owner, group and mode.
TEST_F(FileAccess, AnotherUsersFileKeepsItsOwnerGroupAndModeAndAReadOnlyFolderIsNoObstacle)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // With 0777 the other user can create files in the folder, but a file put in place of the old
    // one would belong to that user. With 0555 the folder can be entered but takes no new file.
    // Both have to end with the old file rewritten.
    for (const mode_t folderMode : {mode_t(0777), mode_t(0555)}) {
        const QString name = path("shared.rtf");
        writeTestFile(name, "old contents");
        // Gives the other user the right to write the file itself, whatever mask it was created
        // under.
        ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0666), 0);
        ASSERT_EQ(::chown(QFile::encodeName(name).constData(), 0, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), folderMode), 0);
        const int status = inChild(
            [&] {
                writeFileAtomically(name, "new");
                return 0;
            },
            true);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        EXPECT_EQ(status, 0) << folderMode;
        EXPECT_EQ(readTestFile(name), QByteArray("new")) << folderMode;
        const struct stat info = statOf(name);
        EXPECT_EQ(info.st_uid, 0u) << folderMode;
        EXPECT_EQ(info.st_gid, 0u) << folderMode;
        EXPECT_EQ(info.st_mode & 07777, 0666u) << folderMode;
        EXPECT_EQ(entries(), QStringList{"shared.rtf"}) << folderMode;
    }
}
