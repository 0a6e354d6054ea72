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

#include <string>

namespace velmor {
namespace {

// One edit block, so that the whole load is one change of the text, and no
// undo record: a load is not an edit that undo should lead back through.
// Closed on every way out, or the document would stay blocked.
class LoadEdit
{
public:
    explicit LoadEdit(QTextDocument* doc) : cursor_(doc)
    {
        doc->setUndoRedoEnabled(false);
        cursor_.beginEditBlock();
    }
    ~LoadEdit()
    {
        cursor_.endEditBlock();
        cursor_.document()->setUndoRedoEnabled(true);
    }
    LoadEdit(const LoadEdit&) = delete;
    LoadEdit& operator=(const LoadEdit&) = delete;

private:
    QTextCursor cursor_;
};

} // namespace

LoadedFile EditorLines::loadFromFile(const QString& name)
{
    // The file is read and parsed before the document is touched, so a file
    // that cannot be read leaves it as it was.
    const std::string bytes = readWholeFile(name);
    const rtf::LoadedDocument loaded = rtf::loadDocument(bytes);

    QTextDocument* doc = editor_.document();
    {
        const EditorSurface::TallEdit tall(editor_, qsizetype(bytes.size()));
        const LoadEdit edit(doc);
        fillDocument(*doc, loaded.document);
        if (loaded.kind != rtf::FileKind::Rtf) {
            // Plain text has no fonts of its own: it shows in the base font and
            // size that typing uses, not in RTF's default of 12 points.
            QTextCursor all(doc);
            all.select(QTextCursor::Document);
            all.setCharFormat(QTextCharFormat());
        }
        editor_.control()->setTextCursor(QTextCursor(doc));
    }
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
