/*
 * Turns document changes into recovery writes: two timers lead to one background step, which takes
 * a numbered snapshot on the calling thread and queues its conversion and writing on a worker.
 * Cleaning up and the immediate write raise the number and drain the worker first, so no older
 * write lands after them.
 */
#include "RecoveryWriter.h"

#include "PlatformError.h"
#include "Writer.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace velmor {
namespace {

constexpr int PauseMilliseconds = 3000;
constexpr int LongestWaitMilliseconds = 60000;

} // namespace

RecoveryWriter::RecoveryWriter(DocumentMirror& mirror, RecoveryCopy& copy, QObject* parent)
    : QObject(parent), pauseTimer(new QTimer(this)), longestWaitTimer(new QTimer(this)),
      mirror_(mirror), copy_(copy)
{
    pauseTimer->setObjectName(QStringLiteral("recoveryPauseTimer"));
    pauseTimer->setSingleShot(true);
    pauseTimer->setInterval(PauseMilliseconds);
    longestWaitTimer->setObjectName(QStringLiteral("recoveryLongestWaitTimer"));
    longestWaitTimer->setSingleShot(true);
    longestWaitTimer->setInterval(LongestWaitMilliseconds);
    connect(pauseTimer, &QTimer::timeout, this, &RecoveryWriter::writeInBackground);
    connect(longestWaitTimer, &QTimer::timeout, this, &RecoveryWriter::writeInBackground);
    // One thread, since the copy allows only one write at a time.
    worker_.setMaxThreadCount(1);
}

RecoveryWriter::~RecoveryWriter()
{
    // Queued writes use this object and the copy, so both must outlive them.
    worker_.waitForDone();
}

void RecoveryWriter::documentChanged()
{
    dirty_ = true;
    // Restarts with each change, while the longer timer runs on: with a change every 2 seconds,
    // only the 60-second one fires.
    pauseTimer->start();
    if (!longestWaitTimer->isActive())
        longestWaitTimer->start();
}

void RecoveryWriter::documentClean()
{
    dirty_ = false;
    pauseTimer->stop();
    longestWaitTimer->stop();
    ++newest_;
    // A write still running here could otherwise bring the copy back after its removal.
    worker_.waitForDone();
    copy_.discard();
}

void RecoveryWriter::writeInBackground()
{
    pauseTimer->stop();
    longestWaitTimer->stop();
    if (!dirty_)
        return;
    const unsigned number = ++newest_;
    auto snapshot = std::make_shared<const DocumentMirror::Snapshot>(mirror_.snapshot());
    const QString name = originalName_;
    const QDateTime when = QDateTime::currentDateTime();
    worker_.start([this, snapshot, name, when, number] {
        // If snapshot 5 is taken while 4 still waits in the queue, 4 is skipped.
        if (number != newest_)
            return;
        try {
            copy_.write(rtf::writeDocument(DocumentMirror::toDocument(*snapshot)), name, when);
        } catch (const PlatformError&) {
            // A full disk must not stop the typing; the next change tries again.
        }
    });
}

void RecoveryWriter::writeNow()
{
    pauseTimer->stop();
    longestWaitTimer->stop();
    ++newest_;
    worker_.waitForDone();
    // Unlike in the background, a PlatformError from this write reaches the caller.
    if (dirty_)
        copy_.write(rtf::writeDocument(DocumentMirror::toDocument(mirror_.snapshot())),
                    originalName_, QDateTime::currentDateTime());
}

void RecoveryWriter::waitForWrites()
{
    worker_.waitForDone();
}

} // namespace velmor
