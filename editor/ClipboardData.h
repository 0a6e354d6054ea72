#pragma once
// What the editor exchanges with the clipboard and drag and drop. Beside Qt's
// own formats the selection goes out as RTF, and RTF from word processors
// (LibreOffice, Word, AbiWord) comes in with its formatting, which their HTML
// would carry less faithfully through Qt's HTML importer.

#include <QFont>
#include <QTextDocumentFragment>

#include <memory>
#include <optional>

class QMimeData;

namespace velmor {

// The selection as plain text, Qt's HTML and ODF, and RTF, each made only when
// a reader asks for it: a large copy costs nothing until it is pasted.
QMimeData* clipboardData(const QTextDocumentFragment& selection, const QFont& baseFont);

bool hasRtf(const QMimeData& data);

// Every paste and drop goes through these two. Qt 6.4's own insertion takes the
// first of the offered formats without asking whether there is one, and dies on
// an empty clipboard (no owner under X11, an empty drag); what we cannot read
// must also do nothing rather than reach it.
//
// Whether `source` offers a format the editor reads. Asks only for the format
// names, so it is cheap enough for every move of a drag.
bool holdsPastableData(const QMimeData* source);
// A copy of what the editor reads from `source`, each format read once and
// only when it holds bytes, in the order offered; null when nothing is left.
// Reading once keeps a paste whole when the clipboard's owner goes away midway.
std::unique_ptr<QMimeData> pastableData(const QMimeData* source);

// The RTF on the clipboard as a fragment to insert. Nothing when there is no
// RTF, when it does not read as RTF, or when the clipboard also holds Qt's own
// rich text, which keeps more of a Qt document than RTF does.
std::optional<QTextDocumentFragment> rtfFromClipboard(const QMimeData& data, const QFont& baseFont);

} // namespace velmor
