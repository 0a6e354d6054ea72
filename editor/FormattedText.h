#pragma once
// A stretch of the document as text with each character's format, and the
// writing of a converted text back with the formats its characters came from.
// Shared by the conversion of a selection in place and the conversion of the
// whole text into a document of its own.

#include "Converted.h"

#include <QPointer>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextList>
#include <QTextListFormat>

#include <functional>
#include <map>
#include <span>
#include <vector>

class QTextCursor;
class QTextDocument;
class QTextList;

namespace velmor {

// Hears how far a long piece of work has come, in percent, now and then; it may
// throw to give the work up.
using WorkProgress = std::function<void(int percent)>;

struct FormattedText
{
    // As the editor spells it: a paragraph break is CR LF.
    QString text;
    // The distinct formats met, and the one of every character of `text` (a
    // paragraph break takes the format of the character before it).
    std::vector<QTextCharFormat> formats;
    std::vector<int> formatOf;
    // The paragraphs the stretch touches: where each starts in `text`, its
    // format, and the list it belongs to (an index into `lists`, or -1).
    std::vector<qsizetype> paragraphStarts;
    std::vector<QTextBlockFormat> paragraphFormats;
    std::vector<int> paragraphLists;
    std::vector<QTextListFormat> lists;
    std::vector<QPointer<QTextList>> listObjects;

    // The paragraph holding character `at` of `text`.
    std::size_t paragraphOf(qsizetype at) const;
};

// Document positions `from` .. `to` of `document`. `progress` hears 0..100.
FormattedText readFormatted(const QTextDocument& document, int from, int to,
                            const WorkProgress& progress = {});

// Writes `text` at `cursor`, each character with the format of the character
// of `source` that `sources` names for it (no spans: position for position);
// a line break becomes a paragraph break that starts a paragraph formatted as
// the one behind its source break. When `firstParagraph` is set, the
// paragraph the cursor is in takes the format of the first character's own.
// `progress` hears 0..100.
void writeFormatted(QTextCursor& cursor, const QString& text,
                    std::span<const convert::SourceSpan> sources, const FormattedText& source,
                    bool firstParagraph, const WorkProgress& progress = {});

// Writes `text`, converted from `source` (read from `document` at `from`), back
// over that stretch paragraph by paragraph: each paragraph of `text` goes into
// the paragraph its first character came from, and the paragraphs themselves
// stay where they are, so tables and frames around them keep their shape.
// Returns false, changing nothing, when the document no longer holds the
// paragraphs `source` was read from. `progress` hears 0..100.
bool rewriteParagraphs(QTextDocument& document, int from, const QString& text,
                       std::span<const convert::SourceSpan> sources, const FormattedText& source,
                       const WorkProgress& progress = {});

} // namespace velmor
