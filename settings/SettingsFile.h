#pragma once
// settings.stg: seven single-byte text lines that carry the options dialog's controls between
// runs. Reading follows the old text-file rules to the letter (a number skips everything up
// to code 32, empty lines included; the end of the file reads as 0 or empty text), because
// files written by hand or by earlier versions must keep reading the same way.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::settings {

inline constexpr std::string_view FlatLine = "PF";
inline constexpr std::string_view NotFlatLine = "PNF";
inline constexpr std::string_view ColourOnLine = "RGB TRUE";
inline constexpr std::string_view ColourOffLine = "RGB FALSE";
inline constexpr std::string_view InvalidNumericInput = "Invalid numeric input";

// The settings in the shape of the dialog's controls; the defaults are the form's own.
struct SettingsRecord
{
    std::string intervalText = "5"; // minutes; written back exactly as it stands in the box
    bool autosaveOn = true;
    bool flatToolBar = false;
    bool colourOn = false;
    int32_t red = 7;
    int32_t green = 3;
    int32_t blue = 6;

    bool operator==(const SettingsRecord&) const = default;
};

// Reads the seven lines in order. A line that should hold a number and does not raises
// PlatformError "Invalid numeric input"; nothing is returned then, so no value reaches the
// controls.
SettingsRecord readSettings(std::istream& in);

// The seven lines, each ending with CR LF.
std::string formatSettings(const SettingsRecord& record);

// nullopt when the file cannot be opened for reading (missing, unreadable, a folder); a named
// pipe or a device raises PlatformError. A file with a bad value is copied beside itself as
// settings.stg.bad before the PlatformError of readSettings goes on, its message telling so.
// The file is closed again whatever happens, so that a bad file can be replaced by the next
// write in the same run.
std::optional<SettingsRecord> loadSettingsFile(const std::filesystem::path& file);

// Creates or empties the file and writes the record. Returns false, having written nothing,
// when the file cannot be opened for writing; a failure after that (a full disk), and a named
// pipe or device in the file's place, raise PlatformError.
bool saveSettingsFile(const std::filesystem::path& file, const SettingsRecord& record);

} // namespace velmor::settings
