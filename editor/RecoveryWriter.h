#pragma once
// Keeps the recovery copy of the editor's document up to date while it has
// unsaved changes: a few seconds after typing pauses, and at least once a
// minute while it goes on. The user-interface thread only takes a snapshot of
// the document's mirror, which shares its paragraphs; turning it into RTF and
// writing the file happen on a worker thread, so typing does not wait.

#include "DocumentMirror.h"
#include "RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>

class QTimer;

namespace velmor {

class RecoveryWriter : public QObject
{
    Q_OBJECT
public:
    RecoveryWriter(DocumentMirror& mirror, RecoveryCopy& copy, QObject* parent = nullptr);
    ~RecoveryWriter() override;

    // The name the document's file has, empty when it has none.
    void setOriginalName(const QString& name) { originalName_ = name; }
    // The document changed and has unsaved changes.
    void documentChanged();
    // The document was saved, or its changes were given up: no copy is kept.
    void documentClean();
    // Writes the copy now, on this thread, when there are unsaved changes:
    // before the session ends.
    void writeNow();
    // Waits until the writes started so far are done.
    void waitForWrites();

    // Written after the document has been still this long.
    QTimer* pauseTimer = nullptr;
    // And at least this often while it keeps changing.
    QTimer* longestWaitTimer = nullptr;

private:
    void writeInBackground();

    DocumentMirror& mirror_;
    RecoveryCopy& copy_;
    QString originalName_;
    bool dirty_ = false;
    QThreadPool worker_;
    // Each snapshot's number; a write whose snapshot is no longer the newest is skipped.
    std::atomic<unsigned> newest_{0};
};

} // namespace velmor
