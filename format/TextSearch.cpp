#include "TextSearch.h"

#include "ConvertSelection.h"
#include "EditorSurface.h"
#include "RunAside.h"
#include "Utf16.h"

#include <optional>
#include <vector>

namespace velmor::format {

namespace {

int caseOption(bool matchCase)
{
    return matchCase ? EditorSurface::MatchCase : 0;
}

// A text as the editor counts it: each line break two positions.
int editorLength(const QString& text)
{
    const QString plain = normaliseLineBreaks(text);
    return int(plain.size() + plain.count(QChar(u'\n')));
}

// Forward from `start`; on reaching the end, from the start when wrapping.
int findFrom(const EditorSurface& editor, const QString& what, int start,
             const SearchOptions& options)
{
    const int end = editor.documentEnd();
    const int flags = caseOption(options.matchCase);
    int found = editor.findText(what, start, end - start, flags);
    if (found < 0 && options.wrapAround && start > 0)
        found = editor.findText(what, 0, end, flags);
    return found;
}

// Backward from `before`; on reaching the start, from the end when wrapping.
int findBefore(const EditorSurface& editor, const QString& what, int before,
               const SearchOptions& options)
{
    const int end = editor.documentEnd();
    const int flags = caseOption(options.matchCase);
    int found = editor.findTextBackward(what, before, flags);
    if (found < 0 && options.wrapAround && before < end)
        found = editor.findTextBackward(what, end, flags);
    return found;
}

bool selectFound(EditorSurface& editor, const QString& what, int found)
{
    if (found < 0)
        return false;
    editor.setSelStart(found);
    editor.setSelLength(editorLength(what));
    return true;
}

} // namespace

bool findOccurrence(EditorSurface& editor, const QString& what, const SearchOptions& options)
{
    if (what.isEmpty())
        return false;
    const int length = editor.selLength();
    if (options.backward)
        return selectFound(editor, what,
                           findBefore(editor, what,
                                      length != 0 ? editor.selStart() : editor.documentEnd(),
                                      options));
    return selectFound(
        editor, what,
        findFrom(editor, what, length != 0 ? editor.selStart() + length : 0, options));
}

bool selectionIs(const EditorSurface& editor, const QString& what, bool matchCase)
{
    const int length = editor.selLength();
    if (what.isEmpty() || length != editorLength(what))
        return false;
    return editor.findText(what, editor.selStart(), length, caseOption(matchCase)) ==
           editor.selStart();
}

bool replaceAndFindNext(EditorSurface& editor, const QString& what, const QString& with,
                        const SearchOptions& options)
{
    if (!selectionIs(editor, what, options.matchCase))
        return findOccurrence(editor, what, options);
    const int start = editor.selStart();
    editor.replaceSelection(with);
    // The search goes on behind the replacement (or before it), never inside it.
    const int found = options.backward
                          ? findBefore(editor, what, start, options)
                          : findFrom(editor, what, start + editorLength(with), options);
    return selectFound(editor, what, found);
}

namespace {

// Up to this many replacements are made in place, keeping the view and the
// layout of the rest; more are written into a document of their own, which
// costs the same however many there are, and can be given up halfway.
constexpr std::size_t InPlaceReplacements = 256;

// Where `what` starts in `text`, left to right, never overlapping.
std::vector<qsizetype> occurrences(const QString& text, const QString& what,
                                   Qt::CaseSensitivity sensitivity)
{
    std::vector<qsizetype> found;
    for (qsizetype at = text.indexOf(what, 0, sensitivity); at >= 0;
         at = text.indexOf(what, at + what.size(), sensitivity))
        found.push_back(at);
    return found;
}

// `text` with `with` at each of `found`, for `whatLength` characters; each
// replacement takes the format of the first character it replaces.
convert::Converted replaced(std::u16string_view text, const std::vector<qsizetype>& found,
                            qsizetype whatLength, const std::u16string& with)
{
    convert::Converted out;
    out.text.reserve(text.size() + found.size() * with.size());
    auto keep = [&](std::size_t from, std::size_t to, std::int32_t step) {
        if (to <= from)
            return;
        out.spans.push_back(
            {std::uint32_t(out.text.size()), std::uint32_t(from), std::uint32_t(to - from), step});
    };
    std::size_t behind = 0;
    for (const qsizetype at : found) {
        keep(behind, std::size_t(at), 1);
        out.text.append(text.substr(behind, std::size_t(at) - behind));
        if (!with.empty()) {
            out.spans.push_back(
                {std::uint32_t(out.text.size()), std::uint32_t(at), std::uint32_t(with.size()), 0});
            out.text += with;
        }
        behind = std::size_t(at + whatLength);
    }
    keep(behind, text.size(), 1);
    out.text.append(text.substr(behind));
    return out;
}

} // namespace

int replaceAll(EditorSurface& editor, const QString& what, const QString& with, bool matchCase,
               const WorkProgress& progress)
{
    if (what.isEmpty())
        return 0;
    const QString text = editor.text();
    const std::vector<qsizetype> found = runAside<std::vector<qsizetype>>(
        [text, what, matchCase] {
            return occurrences(text, what, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        },
        progress, 0);
    if (found.empty())
        return 0;
    if (found.size() > InPlaceReplacements) {
        ConvertWholeDocument(
            editor,
            [found, whatLength = what.size(),
             with = with.toStdU16String()](std::u16string_view all) {
                return std::optional(replaced(all, found, whatLength, with));
            },
            progress);
        return int(found.size());
    }
    {
        // From the last one back, so that each position found is still where it was.
        const EditorSurface::UndoStep step(editor);
        for (auto at = found.rbegin(); at != found.rend(); ++at)
            editor.replaceRange(int(*at), int(what.size()), with);
    }
    const qsizetype shift = qsizetype(found.size() - 1) * (editorLength(with) - what.size());
    editor.setSelStart(int(found.back() + shift + editorLength(with)));
    return int(found.size());
}

QString notFoundMessage(const QString& what)
{
    return QStringLiteral("\"%1\" не найдено").arg(what);
}

QString replacedMessage(int count)
{
    return QStringLiteral("Заменено: %1").arg(count);
}

} // namespace velmor::format
