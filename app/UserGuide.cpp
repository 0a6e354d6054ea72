/*
 * Tries three places for the guide and hands the first file found to the desktop's viewer, turning
 * a missing guide and a refused one into a PlatformError with its own message.
 */
#include "UserGuide.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace velmor {

QString userGuidePath()
{
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../share/doc/velmor/readme.txt"));
    // Order decides which copy wins: one beside the running program hides both paths fixed at
    // compile time.
    for (const QString& candidate : {besideProgram, QStringLiteral(VELMOR_INSTALLED_GUIDE),
                                     QStringLiteral(VELMOR_SOURCE_GUIDE)}) {
        // A folder with that name is passed over.
        if (QFileInfo(candidate).isFile())
            return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

void showUserGuide()
{
    const QString path = userGuidePath();
    if (path.isEmpty())
        throw PlatformError(
            "Не найдено руководство readme.txt: программа установлена не полностью");
    if (!dialogs().showDocument(path))
        throw PlatformError(QStringLiteral("Не удалось открыть руководство %1: нет программы для "
                                           "просмотра текстовых файлов")
                                .arg(path)
                                .toStdString());
}

} // namespace velmor
