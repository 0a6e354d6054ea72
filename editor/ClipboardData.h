#pragma once
// What the editor exchanges with the clipboard and drag and drop. Beside Qt's
// own formats the selection goes out as RTF, and RTF from word processors
// (LibreOffice, Word, AbiWord) comes in with its formatting, which their HTML
// would carry less faithfully through Qt's HTML importer.

#include <QFont>
#include <QTextDocumentFragment>

#include <optional>

class QMimeData;

namespace velmor {

// The selection as plain text, Qt's HTML and ODF, and RTF, each made only when
// a reader asks for it: a large copy costs nothing until it is pasted.
QMimeData* clipboardData(const QTextDocumentFragment& selection, const QFont& baseFont);

bool hasRtf(const QMimeData& data);

// The RTF on the clipboard as a fragment to insert. Nothing when there is no
// RTF, when it does not read as RTF, or when the clipboard also holds Qt's own
// rich text, which keeps more of a Qt document than RTF does.
std::optional<QTextDocumentFragment> rtfFromClipboard(const QMimeData& data, const QFont& baseFont);

} // namespace velmor
