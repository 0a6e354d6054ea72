/*
 * Checks where the state folder is placed for different values of XDG_STATE_HOME, and that a newly
 * made folder cannot be read by others. The variable belongs to the whole process, so a scoped
 * object changes it and puts it back.
 */
#include "StatePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace velmor;

namespace {

// Sets XDG_STATE_HOME (or unsets it for nullopt) for the life of the object.
class StateHome
{
public:
    explicit StateHome(std::optional<QByteArray> value) : saved_(qgetenv("XDG_STATE_HOME"))
    {
        // Must be read before the variable is changed. qgetenv gives an empty array both for an
        // unset and for an empty variable, so only this flag lets the destructor restore the right
        // one.
        had_ = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        if (value)
            qputenv("XDG_STATE_HOME", *value);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    ~StateHome()
    {
        if (had_)
            qputenv("XDG_STATE_HOME", saved_);
        else
            qunsetenv("XDG_STATE_HOME");
    }

private:
    QByteArray saved_;
    bool had_ = false;
};

} // namespace

TEST(StatePaths, TheStateFolderFollowsXdgStateHomeWhenItIsAnAbsolutePath)
{
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/velmor");
    const struct
    {
        std::optional<QByteArray> value;
        QString folder;
    } cases[] = {
        {std::nullopt, fallback},
        {QByteArray(""), fallback},
        {QByteArray("relative/state"), fallback},
        {QByteArray("/var/tmp/state"), QStringLiteral("/var/tmp/state/velmor")},
        {QByteArray("/var/tmp/state/"), QStringLiteral("/var/tmp/state/velmor")},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the original environment.
        const StateHome home(c.value);
        EXPECT_EQ(stateDirectory(), c.folder) << (c.value ? c.value->constData() : "(unset)");
    }
}

TEST(StatePaths, AMadeFolderIsTheUsersAlone)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("state/velmor"));
    ASSERT_TRUE(makePrivateFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(makePrivateFolder(folder)); // there already

    const QString underAFile = root.filePath(QStringLiteral("file"));
    // The temporary QFile creates an empty file and closes it at once; no folder can be made
    // beneath a file.
    QFile(underAFile).open(QIODevice::WriteOnly);
    EXPECT_FALSE(makePrivateFolder(underAFile + QStringLiteral("/velmor")));
}
