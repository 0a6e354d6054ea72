/*
 * Keeps a recovery copy as three files sharing one id: the text (rtf), its name and time (info),
 * and a lock. The lock is taken at the first write or adoption and held until destruction.
 * leftCopies() probes the locks of other ids to tell copies whose editor has ended from those in
 * use; such a copy can then be adopted or removed.
 */
#include "RecoveryCopy.h"

#include "FileAccess.h"
#include "PlatformError.h"
#include "StatePaths.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmor {
namespace {

constexpr const char* NameKey = "name=";
constexpr const char* TimeKey = "time=";

// An open lock file, locked without waiting; -1 when another holds it or it cannot be opened.
int lockFile(const QString& name, bool create)
{
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would hold the lock
    // after the editor ends.
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    // The kernel drops this lock when the process ends, even in a crash, so a leftover lock file
    // blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString recoveryFolder()
{
    return stateDirectory() + QStringLiteral("/recovery");
}

RecoveryCopy::RecoveryCopy(QString folder) : folder_(std::move(folder))
{
    // Process id 4711 and random number 42 give "4711-0000002a"; the random part tells apart
    // objects of one process and reused process ids.
    id_ = QStringLiteral("%1-%2")
              .arg(::getpid())
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

RecoveryCopy::~RecoveryCopy()
{
    if (lockFd_ < 0)
        return;
    // A copy that is still there stays for the next start, its lock with it.
    if (!exists())
        QFile::remove(path(id_, "lock"));
    ::close(lockFd_);
}

QString RecoveryCopy::path(const QString& id, const char* extension) const
{
    return folder_ + QLatin1Char('/') + id + QLatin1Char('.') + QLatin1String(extension);
}

QString RecoveryCopy::rtfFile() const
{
    return path(id_, "rtf");
}

bool RecoveryCopy::exists() const
{
    return QFile::exists(rtfFile());
}

void RecoveryCopy::write(std::string_view rtf, const QString& originalName, const QDateTime& when)
{
    // Done at the first write, so an editor that never writes leaves no files.
    if (lockFd_ < 0) {
        if (!makePrivateFolder(folder_))
            throw PlatformError(
                QStringLiteral("Не удалось создать папку «%1»").arg(folder_).toStdString());
        lockFd_ = lockFile(path(id_, "lock"), true);
    }
    // The text first: an info file never names a copy that is not there.
    writeFileAtomically(rtfFile(), rtf);
    const QString info = QLatin1String(NameKey) + originalName + QLatin1Char('\n') +
                         QLatin1String(TimeKey) + when.toString(Qt::ISODateWithMs) +
                         QLatin1Char('\n');
    writeFileAtomically(path(id_, "info"), info.toStdString());
}

void RecoveryCopy::discard()
{
    // The reverse of write(): if interrupted between the two, the text left without an info file
    // is not listed by leftCopies().
    QFile::remove(path(id_, "info"));
    QFile::remove(rtfFile());
}

std::vector<LeftCopy> RecoveryCopy::leftCopies() const
{
    std::vector<LeftCopy> found;
    const QStringList infos = QDir(folder_).entryList({QStringLiteral("*.info")}, QDir::Files);
    for (const QString& infoName : infos) {
        // Cuts the five characters of ".info".
        const QString id = infoName.chopped(5);
        if (id == id_ || !QFile::exists(path(id, "rtf")))
            continue;
        // A lock that can be taken belongs to nobody: its editor has ended.
        const int fd = lockFile(path(id, "lock"), true);
        if (fd < 0)
            continue;
        ::close(fd);
        QFile info(path(id, "info"));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        LeftCopy copy{id, path(id, "rtf"), QString(), QDateTime()};
        for (const QString& line : QString::fromUtf8(info.readAll()).split(QLatin1Char('\n'))) {
            // Only the key is cut off, so a name containing "=" survives whole.
            if (line.startsWith(QLatin1String(NameKey)))
                copy.originalName = line.mid(int(std::strlen(NameKey)));
            else if (line.startsWith(QLatin1String(TimeKey)))
                copy.written =
                    QDateTime::fromString(line.mid(int(std::strlen(TimeKey))), Qt::ISODateWithMs);
        }
        found.push_back(copy);
    }
    // Newest first.
    std::sort(found.begin(), found.end(),
              [](const LeftCopy& a, const LeftCopy& b) { return a.written > b.written; });
    return found;
}

void RecoveryCopy::adopt(const LeftCopy& copy)
{
    // Adoption may come before any write; the lock must be held before the files take this id.
    if (lockFd_ < 0)
        lockFd_ = lockFile(path(id_, "lock"), true);
    // QFile::rename() does not overwrite, so this object's own files have to go first.
    QFile::remove(rtfFile());
    QFile::remove(path(id_, "info"));
    QFile::rename(path(copy.id, "rtf"), rtfFile());
    QFile::rename(path(copy.id, "info"), path(id_, "info"));
    QFile::remove(path(copy.id, "lock"));
}

void RecoveryCopy::remove(const LeftCopy& copy) const
{
    QFile::remove(path(copy.id, "info"));
    QFile::remove(path(copy.id, "rtf"));
    QFile::remove(path(copy.id, "lock"));
}

} // namespace velmor
