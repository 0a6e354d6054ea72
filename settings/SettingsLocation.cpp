/*
 * Picks the one path where the settings file lives. currentEnvironment gathers the facts from the
 * running process; settingsFilePath then decides from those facts alone, by path arithmetic
 * without touching the disk.
 */
#include "SettingsLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace velmor::settings {
namespace {

std::string environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    // A null pointer must not reach std::string, so an unset variable reads the same as an empty
    // one.
    return value ? value : "";
}

std::string homeDirectory()
{
    std::string home = environmentVariable("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    return home;
}

} // namespace

bool isSystemPrefix(const std::filesystem::path& programDir)
{
    const std::filesystem::path dir = programDir.lexically_normal();
    for (const char* prefix : {"/usr", "/opt"}) {
        const std::filesystem::path relative = dir.lexically_relative(prefix);
        // Whole components are compared: /usr/local/bin against /usr gives local/bin and matches,
        // while /usrdata gives ../usrdata and does not. A relative programDir gives an empty
        // result, so it never matches.
        if (!relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

std::filesystem::path settingsFilePath(const SettingsEnvironment& environment)
{
    if (environment.programDirWritable && !isSystemPrefix(environment.programDir))
        return environment.programDir / SettingsFileName;

    // The XDG base directory rules call a relative value invalid, to be ignored.
    const std::filesystem::path xdg = environment.xdgConfigHome;
    const std::filesystem::path configHome =
        xdg.is_absolute() ? xdg : std::filesystem::path(environment.home) / ".config";
    return configHome / "velmor" / SettingsFileName;
}

SettingsEnvironment currentEnvironment()
{
    SettingsEnvironment environment;
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, programDirWritable stays false and settingsFilePath takes the
    // configuration directory.
    if (!ec) {
        environment.programDir = executable.parent_path();
        environment.programDirWritable = access(environment.programDir.c_str(), W_OK) == 0;
    }
    environment.xdgConfigHome = environmentVariable("XDG_CONFIG_HOME");
    environment.home = homeDirectory();
    return environment;
}

} // namespace velmor::settings
