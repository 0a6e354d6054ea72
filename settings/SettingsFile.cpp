#include "SettingsFile.h"

#include "IntConv.h"
#include "PlatformError.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <system_error>

namespace velmor::settings {
namespace {

// A number token is cut after this many characters; what follows is left for the skip to the
// end of the line.
constexpr std::size_t MaxNumberChars = 32;

// A text line only ever gets compared with the short marker lines, so a longer line need not
// be kept: it cannot match anyway.
constexpr std::size_t MaxKeptLineChars = 64;

bool isBlank(int c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

class LineReader
{
public:
    explicit LineReader(std::istream& in) : in_(in) {}

    int32_t number()
    {
        int c = in_.get();
        while (c != std::char_traits<char>::eof() && isBlank(c))
            c = in_.get();
        if (c == std::char_traits<char>::eof())
            return 0;

        std::string token(1, static_cast<char>(c));
        while (token.size() < MaxNumberChars) {
            const int next = in_.peek();
            if (next == std::char_traits<char>::eof() || isBlank(next))
                break;
            token += static_cast<char>(in_.get());
        }
        if (const auto value = parseInt(token))
            return *value;
        throw PlatformError(std::string(InvalidNumericInput));
    }

    void skipRestOfLine()
    {
        for (int c = in_.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in_.get()) {
        }
    }

    // The whole line up to LF, a CR before the LF not counted; no trimming.
    bool lineEquals(std::string_view expected)
    {
        std::string line;
        bool overlong = false;
        for (int c = in_.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in_.get()) {
            if (line.size() < MaxKeptLineChars)
                line += static_cast<char>(c);
            else
                overlong = true;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return !overlong && line == expected;
    }

    int32_t numberLine()
    {
        const int32_t value = number();
        skipRestOfLine();
        return value;
    }

private:
    std::istream& in_;
};

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

PlatformError writeError(const std::filesystem::path& file)
{
    return PlatformError("Не удалось записать файл настроек " + file.string());
}

} // namespace

SettingsRecord readSettings(std::istream& in)
{
    LineReader reader(in);
    SettingsRecord record;
    record.intervalText = std::to_string(reader.numberLine());
    record.autosaveOn = reader.numberLine() == 1;
    record.flatToolBar = reader.lineEquals(FlatLine);
    record.colourOn = reader.lineEquals(ColourOnLine);
    record.red = reader.numberLine();
    record.green = reader.numberLine();
    record.blue = reader.numberLine();
    return record;
}

std::string formatSettings(const SettingsRecord& record)
{
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(record.intervalText);
    line(record.autosaveOn ? "1" : "0");
    line(record.flatToolBar ? FlatLine : NotFlatLine);
    line(record.colourOn ? ColourOnLine : ColourOffLine);
    line(std::to_string(record.red));
    line(std::to_string(record.green));
    line(std::to_string(record.blue));
    return out;
}

std::optional<SettingsRecord> loadSettingsFile(const std::filesystem::path& file)
{
    // A directory opens for reading on Linux and reads as an empty file, which would pass for
    // a file of zeros.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return readSettings(in);
}

bool saveSettingsFile(const std::filesystem::path& file, const SettingsRecord& record)
{
    // The per-user location may not exist yet; when it cannot be made, the open below fails
    // and the write is skipped like any other unwritable place.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out)
        return false;
    const std::string text = formatSettings(record);
    if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() ||
        std::fflush(out.get()) != 0)
        throw writeError(file);
    if (std::fclose(out.release()) != 0)
        throw writeError(file);
    return true;
}

} // namespace velmor::settings
