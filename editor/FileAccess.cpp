#include "FileAccess.h"

#include "Descriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmor {
namespace {

// The reason for the user; strerror would speak the C library's language,
// which is rarely Russian on a machine set up in English.
QString reasonOf(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EFBIG:
        return QStringLiteral("файл превысил допустимый размер");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENXIO:
        return QStringLiteral("устройство недоступно");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    default:
        return QStringLiteral("системная ошибка %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

std::string openFailure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Не удалось открыть файл «%1»: %2").arg(fileName, reason).toStdString();
}

FileWriteError writeFailure(const QString& fileName, int error, bool created)
{
    return FileWriteError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                              .arg(fileName, reasonOf(error))
                              .toStdString(),
                          created);
}

QString tooLarge(std::int64_t maxBytes)
{
    return QStringLiteral("файл больше %1 МБ, такие файлы редактор не открывает")
        .arg(maxBytes / (1024 * 1024));
}

// 0 or the errno of the failing write.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The file a write should replace: the target of a symbolic link, so that
// the link survives; the name itself when it does not exist yet.
std::string resolvedTarget(const QByteArray& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved))
        return resolved;
    return path.toStdString();
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Devices and pipes cannot be renamed over; they take the bytes where they are.
void writeInPlace(const QString& fileName, const std::string& target, std::string_view bytes)
{
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        throw writeFailure(fileName, errno, false);
    if (const int error = writeAll(fd.get(), bytes))
        throw writeFailure(fileName, error, true);
    if (fd.close() != 0)
        throw writeFailure(fileName, errno, true);
}

// 0 or the errno of the failing step.
int replaceContent(int fd, std::string_view bytes)
{
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    if (const int error = writeAll(fd, bytes))
        return error;
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

// Overwrites a regular file where it is, for when a new file renamed over it
// would not be the same file: other hard links, an owner or group that only
// root could give the new file, a folder we may not create files in. The old
// content is read first; if the new one cannot be written whole, the old one
// goes back.
void overwriteRegularFile(const QString& fileName, const std::string& target,
                          std::string_view bytes)
{
    Descriptor fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        throw writeFailure(fileName, errno, false);
    std::string old;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw writeFailure(fileName, errno, false);
        if (n == 0)
            break;
        old.append(buffer, std::size_t(n));
    }
    if (const int error = replaceContent(fd.get(), bytes)) {
        replaceContent(fd.get(), old);
        throw writeFailure(fileName, error, true);
    }
    if (fd.close() != 0)
        throw writeFailure(fileName, errno, true);
}

constexpr std::string_view TemporaryTag = ".velmor-";
constexpr std::size_t TemporaryRandomChars = 6; // mkostemp's XXXXXX

// Whether `entry` is exactly the name `temporaryPattern` gives our temporary
// files for `base`: "." base ".velmor-" and six letters or digits.
bool isOurTemporary(std::string_view entry, const std::string& base)
{
    const std::size_t prefix = 1 + base.size() + TemporaryTag.size();
    if (entry.size() != prefix + TemporaryRandomChars || !entry.starts_with('.') ||
        entry.substr(1, base.size()) != base ||
        entry.substr(1 + base.size(), TemporaryTag.size()) != TemporaryTag)
        return false;
    return std::all_of(entry.begin() + std::ptrdiff_t(prefix), entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A save killed between making its temporary file and the rename leaves the
// file behind; the next save of the same target removes it. A temporary that
// another editor still writes is locked, and stays.
void removeLeftTemporaries(const std::string& directory, const std::string& base)
{
    DIR* folder = ::opendir(directory.c_str());
    if (!folder)
        return;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        if (!isOurTemporary(entry->d_name, base))
            continue;
        Descriptor fd(
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info
        {
        };
        if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

// A file-size limit (ulimit -f) would end the editor with SIGXFSZ in the
// middle of a save; ignored, the write fails with EFBIG and is reported.
void ignoreFileSizeSignal()
{
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

} // namespace

std::string readWholeFile(const QString& fileName, std::int64_t maxBytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    // Non-blocking, so that a named pipe cannot hang the editor before we see what it is.
    Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        throw PlatformError(openFailure(fileName, reasonOf(errno)));
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        throw PlatformError(openFailure(fileName, reasonOf(errno)));
    if (S_ISDIR(info.st_mode))
        throw PlatformError(openFailure(fileName, reasonOf(EISDIR)));
    if (!S_ISREG(info.st_mode))
        throw PlatformError(openFailure(fileName, QStringLiteral("это не обычный файл")));
    if (info.st_size > maxBytes)
        throw PlatformError(openFailure(fileName, tooLarge(maxBytes)));

    // One byte more than the size tells the end of the file apart from a file
    // that grew since fstat; a growing file is read up to the limit and no further.
    std::string bytes;
    bytes.resize(std::size_t(info.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (std::int64_t(have) > maxBytes)
                throw PlatformError(openFailure(fileName, tooLarge(maxBytes)));
            bytes.resize(std::min(std::size_t(maxBytes) + 1, have * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError(openFailure(fileName, reasonOf(errno)));
        }
        if (n == 0)
            break;
        have += std::size_t(n);
    }
    bytes.resize(have);
    return bytes;
}

void writeFileAtomically(const QString& fileName, std::string_view bytes)
{
    ignoreFileSizeSignal();
    const std::string target = resolvedTarget(QFile::encodeName(fileName));

    struct stat existing
    {
    };
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            throw writeFailure(fileName, EISDIR, false);
        if (!S_ISREG(existing.st_mode))
            return writeInPlace(fileName, target, bytes);
        // Renaming would replace a read-only file behind its owner's back.
        if (::access(target.c_str(), W_OK) != 0)
            throw writeFailure(fileName, errno, false);
    }

    const std::string directory = directoryOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    removeLeftTemporaries(directory, base);
    std::string temporary = directory + "/." + base + std::string(TemporaryTag) + "XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        // A file we may write in a folder we may not: written where it is.
        if (exists && (errno == EACCES || errno == EPERM))
            return overwriteRegularFile(fileName, target, bytes);
        throw writeFailure(fileName, errno, false);
    }
    // Tells a cleaning save of another editor that this one is still being written.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);

    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return writeFailure(fileName, error, true);
    };
    // mkostemp makes the file private; give it the old file's rights, or the
    // rights a newly created file would have.
    bool sameFileNeeded = exists && existing.st_nlink > 1;
    if (exists) {
        ::fchmod(fd.get(), existing.st_mode & 07777);
        // Only root may give a file away, or to a group it is not in; then
        // the file keeps its owner and group by being written in place.
        if (::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
            if (errno != EPERM)
                throw fail(errno);
            sameFileNeeded = true;
        }
    } else {
        ::fchmod(fd.get(), 0666 & ~currentUmask());
    }
    if (const int error = writeAll(fd.get(), bytes))
        throw fail(error);
    if (::fsync(fd.get()) != 0)
        throw fail(errno);
    if (sameFileNeeded) {
        // The new content is whole and on the disk in the temporary file
        // before the old one is touched.
        try {
            overwriteRegularFile(fileName, target, bytes);
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
        ::unlink(temporary.c_str());
        return;
    }
    if (fd.close() != 0)
        throw fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        throw fail(errno);

    // The rename itself must reach the disk too, or a crash could bring the old file back.
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace velmor
