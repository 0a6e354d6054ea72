// The editor's lines as laid out on the screen: with word wrap on, a long
// paragraph is several lines.

#include "EditorSurface.h"

#include "LazyLayout.h"
#include "LineCounts.h"
#include "PlatformError.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace velmor {

namespace {

void layOutAll(const QTextDocument* doc)
{
    layOutWholeDocument(*doc);
}

// Walks the laid-out lines of a document in order.
template <typename Visit> void forEachLine(const QTextDocument* doc, Visit&& visit)
{
    layOutAll(doc);
    int index = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const bool laidOut = paragraphLineCount(block) > 0;
        const int n = blockLineCount(block);
        for (int i = 0; i < n; ++i, ++index) {
            int start = 0, length = block.length() - 1;
            if (laidOut) {
                const auto [line, offset] = paragraphLine(block, i);
                start = offset + line.textStart();
                length = line.textLength();
            }
            if (!visit(index, block, start, length))
                return;
        }
    }
}

} // namespace

// The status line asks for the line count and the caret's line at every
// change, so these two take the kept counts of whole blocks, which a change
// brings up to date only for the blocks it touched.

int EditorLines::count() const
{
    const QTextDocument* doc = editor_.document();
    int total = counts_.total(doc);
    if (doc->lastBlock().length() <= 1)
        --total; // an empty last line is not counted
    return total;
}

bool EditorLines::countReady() const
{
    // Laid out whole in about a tenth of a second; a megabyte takes seconds.
    constexpr int SmallDocument = 1 << 17;
    const QTextDocument* doc = editor_.document();
    if (doc->characterCount() < SmallDocument)
        return true;
    // Then the lines are counted a slice at each asking, a few tens of
    // milliseconds' worth: 500k paragraphs are counted in under half a second.
    constexpr int CountedAtOnce = 131072;
    return wholeDocumentLaidOut(*doc) && counts_.catchUp(doc, CountedAtOnce);
}

int EditorLines::lineStart(int index) const
{
    int result = -1;
    if (index < 0)
        return result;
    // The first line starts the document whatever the layout; this needs no
    // layout, so it also holds in the middle of a change.
    if (index == 0)
        return 0;
    forEachLine(editor_.document(), [&](int i, const QTextBlock& block, int start, int) {
        if (i != index)
            return true;
        result = block.position() + start + block.blockNumber();
        return false;
    });
    return result;
}

int EditorLines::lineLength(int index) const
{
    int result = 0;
    forEachLine(editor_.document(), [&](int i, const QTextBlock&, int, int length) {
        if (i != index)
            return true;
        result = length;
        return false;
    });
    return result;
}

QString EditorLines::at(int index) const
{
    QString result;
    forEachLine(editor_.document(), [&](int i, const QTextBlock& block, int start, int length) {
        if (i != index)
            return true;
        result = block.text().mid(start, length);
        return false;
    });
    return result;
}

int EditorLines::lineOf(int pos) const
{
    return pointOf(pos).Y;
}

CaretPoint EditorLines::pointOf(int pos) const
{
    const QTextDocument* doc = editor_.document();
    const int docPos = editor_.toDocumentPosition(pos);
    const QTextBlock target = doc->findBlock(docPos);
    int line = counts_.before(doc, target.blockNumber());
    int lineStartInBlock = 0;
    if (const int inBlock = paragraphLineAt(target, docPos - target.position()); inBlock >= 0) {
        line += inBlock;
        const auto [laidOut, offset] = paragraphLine(target, inBlock);
        lineStartInBlock = offset + laidOut.textStart();
    }
    const int lineStart = target.position() + lineStartInBlock + target.blockNumber();
    return {pos - lineStart, line};
}

int EditorLines::indexOf(const QString& s) const
{
    int result = -1;
    forEachLine(editor_.document(), [&](int i, const QTextBlock& block, int start, int length) {
        if (length != s.size() ||
            QStringView(block.text()).mid(start, length).compare(s, Qt::CaseInsensitive) != 0)
            return true;
        result = i;
        return false;
    });
    return result;
}

void EditorLines::insert(int index, const QString& s)
{
    if (index < 0)
        return;
    int at = lineStart(index);
    QString inserted = s + QLatin1String("\r\n");
    if (at < 0) {
        const int previous = lineStart(index - 1);
        const int previousLength = previous < 0 ? 0 : lineLength(index - 1);
        if (previousLength == 0)
            return;
        at = previous + previousLength;
        inserted = QLatin1String("\r\n") + s;
    }
    if (editor_.documentEnd() + inserted.size() > MaxDocumentLength)
        throw PlatformError("RichEdit line insertion error");
    editor_.setSelStart(at);
    editor_.setSelText(inserted);
}

void EditorLines::remove(int index)
{
    const int start = lineStart(index);
    if (start < 0)
        return;
    const int next = lineStart(index + 1);
    const int end = next >= 0 ? next : start + lineLength(index);
    editor_.setSelStart(start);
    editor_.setSelLength(end - start);
    editor_.setSelText(QString());
}

} // namespace velmor
