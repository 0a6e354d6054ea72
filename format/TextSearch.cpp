#include "TextSearch.h"

#include "EditorSurface.h"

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

int replaceAll(EditorSurface& editor, const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty())
        return 0;
    const int flags = caseOption(matchCase);
    const int whatLength = editorLength(what);
    const int withLength = editorLength(with);
    int count = 0;
    int behindLast = -1;
    {
        const EditorSurface::UndoStep step(editor);
        for (int at = editor.findText(what, 0, editor.documentEnd(), flags); at >= 0;
             at = editor.findText(what, behindLast, editor.documentEnd() - behindLast, flags)) {
            editor.replaceRange(at, whatLength, with);
            behindLast = at + withLength;
            ++count;
        }
    }
    if (count > 0)
        editor.setSelStart(behindLast);
    return count;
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
