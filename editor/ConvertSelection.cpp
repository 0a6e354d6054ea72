#include "ConvertSelection.h"

#include "EditorSurface.h"
#include "LazyLayout.h"
#include "PlatformError.h"
#include "RunAside.h"
#include "Utf16.h"

#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace velmor {

namespace {

// `progress` seen as the part `from` .. `to` percent of a larger piece of work.
WorkProgress part(const WorkProgress& progress, int from, int to)
{
    if (!progress)
        return {};
    return [&progress, from, to](int percent) { progress(from + (to - from) * percent / 100); };
}

void checkLength(qsizetype length)
{
    if (length > MaxDocumentLength)
        throw PlatformError("Текст слишком велик для редактора");
}

// The converted text takes the place of the whole text, the caret at its
// start: a caret or a selection that reaches the end of a long document makes
// Qt lay all of it out before the window answers again; at the start only the
// first screen is laid out, and the rest follows while the window answers.
void handOver(EditorSurface& editor, std::unique_ptr<QTextDocument> converted,
              const WorkProgress& progress)
{
    // Estimating the place of a million paragraphs takes tens of
    // milliseconds of its own: the window answers between that and the rest.
    installDocumentLayout(*converted);
    if (progress)
        progress(100);
    editor.swapInDocument(std::move(converted), 0, 0);
}

} // namespace

int ConvertSelection(EditorSurface& editor, convert::SelectionConversion conversion,
                     const WorkProgress& progress)
{
    const int length = editor.selLength();
    if (length != 0 && length == editor.documentEnd()) {
        // The length of the result goes back through a value the work owns.
        const auto written = std::make_shared<int>(0);
        ConvertWholeDocument(
            editor,
            [conversion, written](std::u16string_view text) {
                convert::Converted result = conversion(text);
                *written = int(result.text.size());
                return std::optional(std::move(result));
            },
            progress);
        return *written;
    }
    const QString selected = editor.selText();
    const convert::Converted result = conversion(utf16View(selected));
    editor.setSelTextKeepingFormats(toQString(result.text), result.spans);
    return int(result.text.size());
}

void ConvertSelectionOrWord(EditorSurface& editor, convert::SelectionConversion conversion,
                            const WorkProgress& progress)
{
    if (editor.selLength() != 0) {
        ConvertSelection(editor, conversion, progress);
        return;
    }
    const int caret = editor.selStart();
    const CaretPoint at = editor.caretPos();
    const QString line = editor.lines().at(at.Y);
    int column = std::min<int>(at.X, int(line.size()));
    while (column > 0 && !line[column - 1].isSpace())
        --column;
    const int start = caret - (at.X - column);
    if (start == caret)
        return;
    editor.setSelStart(start);
    editor.setSelLength(caret - start);
    editor.setSelStart(start + ConvertSelection(editor, conversion));
}

bool ConvertWholeDocument(EditorSurface& editor, const DocumentConversion& conversion,
                          const WorkProgress& progress)
{
    const QTextDocument& shown = *editor.document();
    FormattedText source =
        readFormatted(shown, 0, shown.characterCount() - 1, part(progress, 0, 30));
    // The thread shares the text rather than copying it, and hands back its
    // result as the QString the document takes: copying a hundred megabytes
    // here would stop the window.
    struct Result
    {
        QString text;
        std::vector<convert::SourceSpan> spans;
    };
    std::optional<Result> result = runAside<std::optional<Result>>(
        [input = source.text, conversion]() -> std::optional<Result> {
            std::optional<convert::Converted> converted = conversion(utf16View(input));
            if (!converted)
                return std::nullopt;
            return Result{toQString(converted->text), std::move(converted->spans)};
        },
        progress, 30);
    if (!result)
        return false;
    checkLength(result->text.size());
    if (holdsFrames(shown)) {
        // Written flat, tables would fall apart into paragraphs: a copy keeps
        // them, and only the text of its paragraphs changes.
        std::unique_ptr<QTextDocument> copy(shown.clone());
        copy->setUndoRedoEnabled(false);
        QTextCursor cursor(copy.get());
        cursor.beginEditBlock();
        const bool rewritten = rewriteParagraphs(*copy, 0, result->text, result->spans, source,
                                                 part(progress, 40, 100));
        cursor.endEditBlock();
        if (rewritten) {
            handOver(editor, std::move(copy), progress);
            freeAside(std::move(source), std::move(result));
            return true;
        }
    }
    std::unique_ptr<QTextDocument> converted = editor.newDocument();
    QTextCursor cursor(converted.get());
    // One edit block: the document reports its change once, not at every run.
    cursor.beginEditBlock();
    writeFormatted(cursor, result->text, result->spans, source, true, part(progress, 40, 100));
    cursor.endEditBlock();
    handOver(editor, std::move(converted), progress);
    freeAside(std::move(source), std::move(result));
    return true;
}

bool ConvertWholeText(EditorSurface& editor, const WholeTextConversion& conversion,
                      const WorkProgress& progress)
{
    const QString text = editor.text();
    std::optional<QString> plain = runAside<std::optional<QString>>(
        [input = text, conversion]() -> std::optional<QString> {
            const std::u16string converted = conversion(utf16View(input));
            if (utf16View(input) == converted)
                return std::nullopt;
            return normaliseLineBreaks(toQString(converted));
        },
        progress, 10);
    if (!plain)
        return false;
    checkLength(plain->size());
    std::unique_ptr<QTextDocument> document = editor.newDocument();
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    // In slices, so that the window answers meanwhile.
    constexpr qsizetype Slice = 256 * 1024;
    for (qsizetype at = 0; at < plain->size(); at += Slice) {
        // Plain text takes the base font.
        cursor.insertText(plain->mid(at, Slice), QTextCharFormat());
        if (progress)
            progress(20 + int(80 * at / plain->size()));
    }
    cursor.endEditBlock();
    handOver(editor, std::move(document), progress);
    freeAside(std::move(plain));
    return true;
}

} // namespace velmor
