/*
 * Keeps the recovery copy in step with the editor and derives file names for saving under another
 * name. Edits go through `changed` and completed or abandoned ones through `clean`; both update
 * the flag and tell the recovery writer, which works from the mirror.
 */
#include "DocumentSafety.h"

#include "EditorSurface.h"

#include <QFileInfo>

namespace velmor {

DocumentSafety::DocumentSafety(EditorSurface& editor)
    : mirror(*editor.document()), recoveryWriter(mirror, recoveryCopy), editor_(editor)
{
    // The editor can swap its document, so the mirror is pointed at the new one each time. Having
    // the mirror as context ends the connection when it is destroyed.
    QObject::connect(&editor, &EditorSurface::documentReplaced, &mirror,
                     [this] { mirror.follow(*editor_.document()); });
}

void DocumentSafety::changed()
{
    changedSinceWrite = true;
    if (editor_.documentEnd() == 0)
        recoveryWriter.documentClean();
    else
        recoveryWriter.documentChanged();
}

void DocumentSafety::clean()
{
    changedSinceWrite = false;
    recoveryWriter.documentClean();
}

QString copyNameBeside(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    QString candidate = stem + QStringLiteral(" (копия)") + suffix;
    // Numbering starts at 2: "report.rtf" gives "report (копия).rtf", then "report (копия 2).rtf",
    // until a name is free.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral(" (копия %1)").arg(n) + suffix;
    return candidate;
}

QString withExtension(const QString& fileName, const QString& extension)
{
    const QFileInfo info(fileName);
    // The extra 1 drops the dot: "notes.txt" has 9 characters, less 3 and 1 leaves "notes".
    const QString stem = info.suffix().isEmpty()
                             ? fileName
                             : fileName.left(fileName.size() - info.suffix().size() - 1);
    return stem + QLatin1Char('.') + extension;
}

} // namespace velmor
