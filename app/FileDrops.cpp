/*
 * Watches widgets through an event filter and claims the drags that carry a local file, leaving
 * others to the widget. Both the drag and the drop stages use the same test, so a file accepted
 * while hovering is the one handed to `open_` afterwards.
 */
#include "FileDrops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace velmor {

QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        // The first regular file wins; folders and remote addresses are skipped, and further files
        // are ignored.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
    }
    return QString();
}

FileDrops::FileDrops(Open open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

void FileDrops::watch(QWidget* widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Leaving the switch passes the event on, so the widget still handles dropped text.
        if (droppedFile(drag->mimeData()).isEmpty())
            break;
        // A copy is reported even if the source proposed a move, so that the source does not
        // remove its file.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedFile(drop->mimeData());
        if (file.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The file opens once the drag has ended, so that a question about
        // unsaved changes does not appear while the source still waits.
        QMetaObject::invokeMethod(
            this, [this, file] { open_(file); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmor
