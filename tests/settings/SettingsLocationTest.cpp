/*
 * Checks where the settings file goes, given the program's folder, whether that folder is
 * writable, $XDG_CONFIG_HOME and the home folder. Two tests pass hand-made environments to
 * settingsFilePath(); the last one examines what currentEnvironment() finds for the running
 * process.
 */
#include "SettingsLocation.h"

#include <gtest/gtest.h>

namespace velmor::settings {
namespace {

TEST(SettingsLocation, BesideAWritableProgramElseInTheConfigFolder)
{
    const struct
    {
        bool writable;
        const char* xdg;
        const char* expected;
    } cases[] = {
        {true, "/cfg", "/home/u/velmor/settings.stg"},
        {false, "/cfg", "/cfg/velmor/settings.stg"},
        {false, "", "/home/u/.config/velmor/settings.stg"},
        // A relative $XDG_CONFIG_HOME is invalid and ignored.
        {false, "cfg", "/home/u/.config/velmor/settings.stg"},
    };
    for (const auto& c : cases) {
        const SettingsEnvironment environment{"/home/u/velmor", c.writable, c.xdg, "/home/u"};
        EXPECT_EQ(settingsFilePath(environment), c.expected) << c.writable << " " << c.xdg;
    }
}

// An installed program never writes beside itself, even where it may (root).
TEST(SettingsLocation, AProgramUnderASystemPrefixUsesTheConfigFolder)
{
    // Prefixes match whole path components: /usr itself counts as a system folder, /usrx does not.
    // The environment below says writable for each row, so a config path can come from the prefix
    // alone.
    const struct
    {
        const char* programDir;
        const char* expected;
    } cases[] = {
        {"/usr/bin", "/cfg/velmor/settings.stg"},
        {"/usr/local/bin", "/cfg/velmor/settings.stg"},
        {"/opt/velmor/bin", "/cfg/velmor/settings.stg"},
        {"/usr", "/cfg/velmor/settings.stg"},
        {"/usrx/bin", "/usrx/bin/settings.stg"},
        {"/home/u/velmor-build", "/home/u/velmor-build/settings.stg"},
    };
    for (const auto& c : cases) {
        const SettingsEnvironment environment{c.programDir, true, "/cfg", "/home/u"};
        EXPECT_EQ(settingsFilePath(environment), c.expected) << c.programDir;
    }
}

TEST(SettingsLocation, ThisProcessRunsFromItsOwnFolder)
{
    const SettingsEnvironment environment = currentEnvironment();
    // The build must put a file of this name into the folder the tests run from.
    EXPECT_TRUE(std::filesystem::exists(environment.programDir / "test_settingsfile"));
}

} // namespace
} // namespace velmor::settings
