#pragma once
// The files opened or saved last, newest first, as the File menu offers them
// again. Kept in a small file of its own in the state folder (one full path a
// line, UTF-8), never in settings.stg, whose format is fixed.

#include <QString>
#include <QStringList>

namespace velmor {

class RecentFiles
{
public:
    static constexpr int MaxFiles = 10;

    // Until keepIn, the list lives in memory only.
    RecentFiles() = default;

    // The list is read from `storeFile` (empty when the file is missing or
    // unreadable) and written there at each change from now on.
    void keepIn(const QString& storeFile);
    const QStringList& files() const { return files_; }
    // Puts `path` (made absolute) first, dropping an older entry of the same
    // file and what falls beyond MaxFiles, and writes the store.
    void add(const QString& path);
    void clear();

private:
    // A store that cannot be written costs the user only this list: the
    // failure is not worth an error box in the middle of opening a file.
    void save() const;

    QString storeFile_;
    QStringList files_;
};

} // namespace velmor
