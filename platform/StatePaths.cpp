/*
 * Works out the folder for the program's state from the environment and creates folders with
 * permissions for their owner alone.
 */
#include "StatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velmor {

QString stateDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/velmor"));
}

bool makePrivateFolder(const QString& folder)
{
    // An existing folder keeps the permissions it has.
    if (QFileInfo(folder).isDir())
        return true;
    // What the user opened and where is nobody else's business.
    const mode_t before = umask(077);
    // Under the mask a new folder's 0777 becomes 0700. The mask belongs to the whole process, so
    // it is put back at once.
    const bool made = QDir().mkpath(folder);
    umask(before);
    return made;
}

} // namespace velmor
