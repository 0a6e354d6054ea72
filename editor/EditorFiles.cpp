// The editor's document going out and coming in: loading and saving files,
// printing.

#include "EditorSurface.h"

#include "DocumentFile.h"
#include "FileAccess.h"
#include "PlatformError.h"
#include "RtfBridge.h"
#include "Writer.h"

#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <string>

namespace velmor {

LoadedFile EditorLines::loadFromFile(const QString& name, const LoadProgress& progress)
{
    auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    // The file is read, parsed and made a document of its own before the
    // editor's document is touched, so a file that cannot be read, or an
    // open given up half way, leaves it as it was.
    const std::string bytes = readWholeFile(name);
    report(5);
    const rtf::LoadedDocument loaded = rtf::loadDocument(bytes, [&](std::size_t read) {
        report(5 + int(45 * double(read) / double(bytes.size())));
    });
    report(50);
    std::unique_ptr<QTextDocument> fresh = editor_.newDocument();
    fillDocument(
        *fresh, loaded.document,
        [&](std::size_t done, std::size_t total) {
            report(50 + int(50 * double(done) / double(total)));
        },
        loaded.kind != rtf::FileKind::Rtf);
    editor_.replaceDocument(std::move(fresh), qsizetype(bytes.size()));
    return {loaded.kind == rtf::FileKind::Rtf,
            loaded.encoding,
            loaded.byteOrderMark,
            loaded.lineEnds,
            loaded.finalLineBreak,
            loaded.losses};
}

void EditorLines::saveToFile(const QString& name) const
{
    writeFileAtomically(name, rtf::writeDocument(readDocument(*editor_.document())));
}

void EditorSurface::print(QPrinter& printer, const QString& title) const
{
    printer.setDocName(title);
    document()->print(&printer);
    if (printer.printerState() == QPrinter::Error)
        throw PlatformError("Не удалось напечатать документ");
}

} // namespace velmor
