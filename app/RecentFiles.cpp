/*
 * Holds a short list of distinct paths in memory and mirrors it to a text file. Loading replaces
 * whatever the list held, and each later change rewrites the whole file through save. With no
 * store named, save returns at once.
 */
#include "RecentFiles.h"

#include "StatePaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velmor {

void RecentFiles::keepIn(const QString& storeFile)
{
    storeFile_ = storeFile;
    files_.clear();
    QFile store(storeFile_);
    if (storeFile_.isEmpty() || !store.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(store.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The newline that save writes after each path leaves an empty last piece, which is
        // skipped here.
        if (!line.isEmpty() && !files_.contains(line) && files_.size() < MaxFiles)
            files_ << line;
    }
}

void RecentFiles::add(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    files_.removeAll(full);
    files_.prepend(full);
    while (files_.size() > MaxFiles)
        files_.removeLast();
    save();
}

void RecentFiles::clear()
{
    files_.clear();
    save();
}

void RecentFiles::save() const
{
    if (storeFile_.isEmpty() || !makePrivateFolder(QFileInfo(storeFile_).path()))
        return;
    // QSaveFile replaces the old store only on commit, so an interrupted write leaves the previous
    // list intact.
    QSaveFile store(storeFile_);
    if (!store.open(QIODevice::WriteOnly))
        return;
    for (const QString& file : files_)
        store.write(file.toUtf8() + '\n');
    store.commit();
}

} // namespace velmor
