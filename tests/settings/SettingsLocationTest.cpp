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
        {true, "/cfg", "/opt/velmor/settings.stg"},
        {false, "/cfg", "/cfg/velmor/settings.stg"},
        {false, "", "/home/u/.config/velmor/settings.stg"},
        // A relative $XDG_CONFIG_HOME is invalid and ignored.
        {false, "cfg", "/home/u/.config/velmor/settings.stg"},
    };
    for (const auto& c : cases) {
        const SettingsEnvironment environment{"/opt/velmor", c.writable, c.xdg, "/home/u"};
        EXPECT_EQ(settingsFilePath(environment), c.expected) << c.writable << " " << c.xdg;
    }
}

TEST(SettingsLocation, ThisProcessRunsFromItsOwnFolder)
{
    const SettingsEnvironment environment = currentEnvironment();
    EXPECT_TRUE(std::filesystem::exists(environment.programDir / "test_settingsfile"));
}

} // namespace
} // namespace velmor::settings
