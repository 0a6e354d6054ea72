#pragma once
// Recovery copies: while a document has unsaved changes, its content is kept
// as RTF in the recovery folder ($XDG_STATE_HOME/velmor/recovery), so that a
// crash, a kill or a power cut does not take the text with it. Each running
// editor owns one copy, named by an id of its own, with a small info file
// beside it (the document's file name and when the copy was written) and a
// lock file that the editor holds locked while it runs. A copy whose lock
// nobody holds was left by an editor that is gone; the next start offers it.

#include <QDateTime>
#include <QString>

#include <string_view>
#include <vector>

namespace velmor {

// The folder of the recovery copies.
QString recoveryFolder();

struct LeftCopy
{
    QString id;
    QString rtfFile;
    // The document's file name, empty for a document that had none.
    QString originalName;
    QDateTime written;
};

class RecoveryCopy
{
public:
    explicit RecoveryCopy(QString folder = recoveryFolder());
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Replaces the copy atomically by `rtf`, noting `originalName` and `when`.
    // May run on any thread, one write at a time. Throws PlatformError.
    void write(std::string_view rtf, const QString& originalName, const QDateTime& when);
    // Removes the copy (the document was saved, or its changes were given up).
    void discard();
    bool exists() const;
    QString rtfFile() const;

    // Copies left by editors that no longer run, the newest first.
    std::vector<LeftCopy> leftCopies() const;
    // Makes a left copy this editor's own: it is no longer offered, and stays
    // until this editor saves or gives up the text.
    void adopt(const LeftCopy& copy);
    // Removes a left copy.
    void remove(const LeftCopy& copy) const;

private:
    QString path(const QString& id, const char* extension) const;

    QString folder_;
    QString id_;
    int lockFd_ = -1;
};

} // namespace velmor
