#include "WindowPlacement.h"

#include "StatePaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>

namespace velmor {

bool restoreWindowPlacement(QWidget& window, const QString& storeFile)
{
    QFile store(storeFile);
    if (storeFile.isEmpty() || !store.open(QIODevice::ReadOnly))
        return false;
    // Qt's own form: it knows the maximised state and the size to return to,
    // and brings a window saved on a screen that is gone back onto one that is there.
    return window.restoreGeometry(QByteArray::fromBase64(store.readAll().trimmed()));
}

void saveWindowPlacement(const QWidget& window, const QString& storeFile)
{
    if (storeFile.isEmpty() || !makePrivateFolder(QFileInfo(storeFile).path()))
        return;
    QSaveFile store(storeFile);
    if (!store.open(QIODevice::WriteOnly))
        return;
    store.write(window.saveGeometry().toBase64() + '\n');
    store.commit();
}

} // namespace velmor
