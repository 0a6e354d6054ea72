#pragma once
// Where settings.stg lives: beside the program when its directory can be written and is no
// system prefix (a portable copy, the build tree), otherwise in the user's configuration
// directory. A program under /usr, /usr/local or /opt is installed: root may write there, but
// `sudo velmor` must not leave a settings.stg in /usr/bin. Reading and writing always use the
// one file chosen here.

#include <filesystem>
#include <string>

namespace velmor::settings {

inline constexpr const char* SettingsFileName = "settings.stg";

struct SettingsEnvironment
{
    std::filesystem::path programDir;
    bool programDirWritable = false;
    std::string xdgConfigHome; // the variable as set, possibly empty
    std::string home;
};

// Whether `programDir` lies under /usr, /usr/local or /opt.
bool isSystemPrefix(const std::filesystem::path& programDir);

std::filesystem::path settingsFilePath(const SettingsEnvironment& environment);

// This process's environment: the executable's directory and whether this user may write
// there, $XDG_CONFIG_HOME and the home directory.
SettingsEnvironment currentEnvironment();

inline std::filesystem::path defaultSettingsFilePath()
{
    return settingsFilePath(currentEnvironment());
}

} // namespace velmor::settings
