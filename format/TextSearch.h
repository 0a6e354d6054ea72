#pragma once
// Finding and replacing text in the editor, as the find and replace dialogs
// and the find-next / find-previous keys use it.

#include "FormattedText.h"

#include <QString>

namespace velmor {

class EditorSurface;

namespace format {

struct SearchOptions
{
    bool matchCase = true;
    // On reaching an end of the text, go on from the other end.
    bool wrapAround = false;
    bool backward = false;
};

// Selects the next occurrence of `what`: forward, behind the selection, or
// from the start of the text when nothing is selected; backward, before the
// selection, or from the end of the text when nothing is selected.
// Occurrences never overlap. Without wrapAround nothing changes when there is
// no further occurrence. Returns whether one was found.
bool findOccurrence(EditorSurface& editor, const QString& what, const SearchOptions& options);

// Whether the selection is an occurrence of `what`.
bool selectionIs(const EditorSurface& editor, const QString& what, bool matchCase);

// When the selection is an occurrence of `what`, replaces it with `with` as one
// undo step; then selects the next occurrence. Returns whether there was one.
bool replaceAndFindNext(EditorSurface& editor, const QString& what, const QString& with,
                        const SearchOptions& options);

// Replaces every occurrence of `what` in the whole text with `with`, each
// keeping the format of the text it replaces, as one undo step. A few are
// replaced in place, leaving the caret behind the last one; many make a new
// document with the caret at its start (placing it far down a long document
// would lay out all the text before it first). `progress` hears how far the
// work has come and may throw to give it up, leaving the text as it was.
// Returns how many were replaced.
int replaceAll(EditorSurface& editor, const QString& what, const QString& with, bool matchCase,
               const WorkProgress& progress = {});

// «"what" не найдено», as the status line says it.
QString notFoundMessage(const QString& what);
// What replace all reports.
QString replacedMessage(int count);

} // namespace format
} // namespace velmor
