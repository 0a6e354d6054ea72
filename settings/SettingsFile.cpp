#include "SettingsFile.h"

#include "Descriptor.h"

#include "IntConv.h"
#include "PlatformError.h"

#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

PlatformError writeError(const std::filesystem::path& file)
{
    return PlatformError("Не удалось записать файл настроек " + file.string());
}

// A named pipe or a device in the file's place would hang the editor on the
// first read or write; it is refused instead.
PlatformError notAPlainFile(const std::filesystem::path& file)
{
    return PlatformError("Файл настроек " + file.string() +
                         " не является обычным файлом; настройки в нём не читаются и не "
                         "записываются");
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// The settings file is seven short lines; what lies past this is not read.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

std::string readAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < MaxSettingsBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    return bytes;
}

// Keeps the bytes of a file that could not be read beside it, so that the
// defaults the next OK writes do not wipe what the user had; whether it worked.
bool keepBadCopy(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::path copy = file;
    copy += ".bad";
    Descriptor fd(
        ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        return false;
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return writeAll(fd.get(), bytes) && ::close(fd.release()) == 0;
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
    // Non-blocking, so that a named pipe cannot hang the start before its type is seen.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat info
    {
    };
    // A directory opens for reading on Linux and reads as an empty file, which would pass for
    // a file of zeros.
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    if (!S_ISREG(info.st_mode))
        throw notAPlainFile(file);
    const std::string bytes = readAll(fd.get());
    std::istringstream in(bytes);
    try {
        return readSettings(in);
    } catch (const PlatformError& error) {
        std::filesystem::path copy = file;
        copy += ".bad";
        throw PlatformError(
            std::string(error.what()) + ".\n" +
            (keepBadCopy(file, bytes)
                 ? "Файл настроек сохранён как " + copy.string() +
                       ", прежде чем его заменят настройки по умолчанию"
                 : "Копию файла настроек сохранить как " + copy.string() + " не удалось"));
    }
}

bool saveSettingsFile(const std::filesystem::path& file, const SettingsRecord& record)
{
    // The per-user location may not exist yet; when it cannot be made, the open below fails
    // and the write is skipped like any other unwritable place.
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);

    // Not truncated before its type is known, and non-blocking: a named pipe
    // without a reader fails at once instead of waiting for one.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno == ENXIO)
            throw notAPlainFile(file);
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        throw writeError(file);
    if (!S_ISREG(info.st_mode))
        throw notAPlainFile(file);
    if (::ftruncate(fd.get(), 0) != 0 || !writeAll(fd.get(), formatSettings(record)))
        throw writeError(file);
    if (::close(fd.release()) != 0)
        throw writeError(file);
    return true;
}

} // namespace velmor::settings
