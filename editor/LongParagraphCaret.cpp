// The caret in a long paragraph, which Qt's text control would look for in
// the paragraph's own (empty) QTextLayout.

#include "LazyLayout.h"
#include "ParagraphPieces.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

namespace velmor {

using namespace pieces;

namespace {

LazyLayout* lazyLayoutOf(const QTextEdit& edit)
{
    return qobject_cast<LazyLayout*>(edit.document()->documentLayout());
}

bool inLongParagraph(const QTextEdit& edit)
{
    return lazyLayoutOf(edit) && piecesOf(edit.textCursor().block());
}

// One line of the document: its paragraph and its index there.
struct LineOfText
{
    QTextBlock block;
    int index = 0;
};

} // namespace

namespace {

bool isLong(const QTextBlock& block)
{
    return block.isValid() && block.length() - 1 > LongParagraph;
}

// Hears where the text control wants to scroll and what it repaints for the
// caret, and puts a caret that is in a long paragraph where its piece has it.
class CaretFollower final : public QObject
{
    Q_OBJECT
public:
    explicit CaretFollower(QTextEdit& edit) : QObject(&edit), edit_(edit) {}

public slots:
    void ensureVisible(const QRectF& rect)
    {
        QRectF wanted = rect;
        if (inLongParagraph(edit_))
            wanted =
                lazyLayoutOf(edit_)->caretRect(edit_.textCursor().position()).adjusted(-5, 0, 5, 0);
        QMetaObject::invokeMethod(&edit_, "_q_ensureVisible", Qt::DirectConnection,
                                  Q_ARG(QRectF, wanted));
    }
    void repaintCaret(const QRectF&)
    {
        if (!inLongParagraph(edit_))
            return;
        const QRectF caret = lazyLayoutOf(edit_)
                                 ->caretRect(edit_.textCursor().position())
                                 .adjusted(-2, 0, 2, 0)
                                 .translated(-edit_.horizontalScrollBar()->value(),
                                             -edit_.verticalScrollBar()->value());
        edit_.viewport()->update(caret.toAlignedRect());
    }

private:
    QTextEdit& edit_;
};

} // namespace

void followCaretsInLongParagraphs(QTextEdit& edit)
{
    QObject* control = nullptr;
    for (QObject* child : edit.children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
            control = child;
    if (!control)
        return;
    auto* follower = new CaretFollower(edit);
    if (QObject::disconnect(control, SIGNAL(visibilityRequest(QRectF)), &edit,
                            SLOT(_q_ensureVisible(QRectF))))
        QObject::connect(control, SIGNAL(visibilityRequest(QRectF)), follower,
                         SLOT(ensureVisible(QRectF)));
    QObject::connect(control, SIGNAL(updateRequest(QRectF)), follower, SLOT(repaintCaret(QRectF)));
}

namespace {

bool moveCaretInLongParagraph(QTextEdit& edit, const QKeyEvent& event)
{
    LazyLayout* layout = lazyLayoutOf(edit);
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!layout || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) ||
        (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End))
        return false;
    QTextCursor cursor = edit.textCursor();
    const QTextBlock block = cursor.block();
    const QTextBlock neighbour = key == Qt::Key_Up     ? block.previous()
                                 : key == Qt::Key_Down ? block.next()
                                                       : QTextBlock();
    if (!isLong(block) && !isLong(neighbour))
        return false;
    layout->blockBoundingRect(block);
    const int inBlock = cursor.position() - block.position();
    const int index = paragraphLineAt(block, inBlock);
    if (index < 0)
        return false;
    const auto [line, offset] = paragraphLine(block, index);
    const int lineStart = offset + line.textStart();
    int target = cursor.position();
    if (key == Qt::Key_Home) {
        target = block.position() + lineStart;
    } else if (key == Qt::Key_End) {
        int end = lineStart + line.textLength();
        // A wrapped line ends before the space it broke at, as Qt's own End does.
        if (index + 1 < paragraphLineCount(block) && end > lineStart &&
            edit.document()->characterAt(block.position() + end - 1).isSpace())
            --end;
        target = block.position() + end;
    } else {
        const qreal x = line.cursorToX(inBlock - offset);
        QTextBlock to = block;
        int toIndex = index + (key == Qt::Key_Up ? -1 : 1);
        if (toIndex < 0 || toIndex >= paragraphLineCount(block)) {
            to = neighbour;
            if (to.isValid()) {
                layout->blockBoundingRect(to);
                toIndex = key == Qt::Key_Up ? paragraphLineCount(to) - 1 : 0;
            }
        }
        if (to.isValid() && toIndex >= 0) {
            const auto [toLine, toOffset] = paragraphLine(to, toIndex);
            if (toLine.isValid())
                target = to.position() + toOffset + toLine.xToCursor(x);
        }
    }
    cursor.setPosition(target, modifiers & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                             : QTextCursor::MoveAnchor);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    return true;
}

// Where the last edit typed into a long paragraph left the caret and the undo
// history, so that the next one joins it when it goes on from there.
const char* const TypedEnd = "velmorTypedEnd";
const char* const TypedUndoSteps = "velmorTypedUndoSteps";

} // namespace

bool keyInLongParagraph(QTextEdit& edit, QKeyEvent& event,
                        const std::function<void(QKeyEvent&)>& passOn)
{
    if (!lazyLayoutOf(edit))
        return false;
    if (moveCaretInLongParagraph(edit, event))
        return true;
    const bool typed = !event.text().isEmpty() && event.text().at(0).isPrint() &&
                       !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = event.key();
    const bool edits = typed || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
                       key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!edits || !isLong(edit.textCursor().block()))
        return false;
    // Qt's text cursor looks up its line in the block's own layout after an
    // edit outside an edit block, which analyses the whole paragraph again;
    // inside one it leaves that for later. Typing that goes on where the
    // last typing ended joins its undo step, as Qt joins typed characters.
    QTextDocument* doc = edit.document();
    const QTextCursor caret = edit.textCursor();
    const bool goesOn = !caret.hasSelection() && typed &&
                        doc->property(TypedEnd).toInt() == caret.position() &&
                        doc->property(TypedUndoSteps).toInt() == doc->availableUndoSteps() &&
                        doc->availableUndoSteps() > 0;
    QTextCursor step(doc);
    if (goesOn)
        step.joinPreviousEditBlock();
    else
        step.beginEditBlock();
    passOn(event);
    step.endEditBlock();
    doc->setProperty(TypedEnd, typed ? edit.textCursor().position() : -1);
    doc->setProperty(TypedUndoSteps, doc->availableUndoSteps());
    return true;
}

} // namespace velmor

#include "LongParagraphCaret.moc"
