// The caret in a long paragraph, which Qt's text control would look for in
// the paragraph's own (empty) QTextLayout.

#include "LazyLayout.h"
#include "ParagraphPieces.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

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

// Hears where the text control wants to scroll and what it repaints for the
// caret, and puts a caret that is in a long paragraph where its piece has it.
class CaretFollower final : public QObject
{
    Q_OBJECT
public:
    explicit CaretFollower(QTextEdit& edit) : QObject(&edit), edit_(edit)
    {
        edit.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The document, and with it its layout, may have been replaced since
        // the last paint; what the view shows is kept from then on.
        if (event->type() == QEvent::Paint)
            if (LazyLayout* layout = lazyLayoutOf(edit_))
                connect(layout, &LazyLayout::movedBelow, this, &CaretFollower::keepShown,
                        Qt::UniqueConnection);
        return false;
    }

public slots:
    // The view goes along with what the layout moved above it, so that what
    // it shows stays where it is on the screen.
    void keepShown(qreal y, qreal by)
    {
        QScrollBar* bar = edit_.verticalScrollBar();
        if (bar->value() < y)
            return;
        // The bar takes whole pixels; the rest is carried to the next move.
        unscrolled_ += by;
        const int step = qRound(unscrolled_);
        unscrolled_ -= step;
        bar->setValue(bar->value() + step);
        // Scrolling shifts the pixels shown, which did not move.
        edit_.viewport()->update();
    }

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
    qreal unscrolled_ = 0;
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

// A laid-out line of a paragraph: the layout holding it (the paragraph's own
// or one of its pieces) and where that layout starts in the paragraph.
struct PlacedLine
{
    QTextBlock block;
    const QTextLayout* layout = nullptr;
    int partStart = 0;
    int partLength = 0;
    QTextLine line;
    bool isValid() const { return line.isValid(); }
};

// The line holding `positionInBlock`, laying out no more of a long paragraph
// than the piece it is in.
PlacedLine lineAt(LazyLayout& layout, const QTextBlock& block, int positionInBlock)
{
    if (!block.isValid())
        return {};
    layout.layOutAround(block, positionInBlock);
    const LayoutPart part = partAt(block, positionInBlock);
    if (!part.layout)
        return {};
    return {block, part.layout, part.start, part.length,
            part.layout->lineForTextPosition(positionInBlock - part.start)};
}

// The line above or below `from`, across the ends of pieces and paragraphs.
PlacedLine lineNextTo(LazyLayout& layout, const PlacedLine& from, bool down)
{
    const int number = from.line.lineNumber() + (down ? 1 : -1);
    if (number >= 0 && number < from.layout->lineCount())
        return {from.block, from.layout, from.partStart, from.partLength,
                from.layout->lineAt(number)};
    if (!down)
        return from.partStart > 0
                   ? lineAt(layout, from.block, from.partStart - 1)
                   : lineAt(layout, from.block.previous(), from.block.previous().length() - 1);
    const int partEnd = from.partStart + from.partLength;
    return partEnd < from.block.length() - 1 ? lineAt(layout, from.block, partEnd)
                                             : lineAt(layout, from.block.next(), 0);
}

bool moveCaretInLongParagraph(QTextEdit& edit, const QKeyEvent& event)
{
    LazyLayout* layout = lazyLayoutOf(edit);
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (!layout || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) ||
        (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Home && key != Qt::Key_End &&
         !page))
        return false;
    QTextCursor cursor = edit.textCursor();
    const QTextBlock block = cursor.block();
    const bool down = key == Qt::Key_Down || key == Qt::Key_PageDown;
    const QTextBlock neighbour = key == Qt::Key_Home || key == Qt::Key_End ? QTextBlock()
                                 : down                                    ? block.next()
                                                                           : block.previous();
    if (!isLong(block) && !isLong(neighbour))
        return false;
    const int inBlock = cursor.position() - block.position();
    int target = cursor.position();
    if (page) {
        // A page of the view, the view going along, as Qt's own PageUp and
        // PageDown do: the caret stays where it is on the screen.
        QScrollBar* bar = edit.verticalScrollBar();
        const qreal step = edit.viewport()->height() * (down ? 1 : -1);
        const QRectF caret = layout->caretRect(cursor.position());
        const qreal y =
            std::clamp(caret.center().y() + step, qreal(0), layout->documentSize().height() - 1);
        target = std::max(0, layout->hitTest(QPointF(caret.left(), y), Qt::FuzzyHit));
        bar->setValue(bar->value() + int(step));
    } else {
        const PlacedLine line = lineAt(*layout, block, inBlock);
        if (!line.isValid())
            return false;
        const int lineStart = line.partStart + line.line.textStart();
        if (key == Qt::Key_Home) {
            target = block.position() + lineStart;
        } else if (key == Qt::Key_End) {
            int end = lineStart + line.line.textLength();
            const bool lastOfParagraph = line.partStart + line.partLength >= block.length() - 1 &&
                                         line.line.lineNumber() + 1 == line.layout->lineCount();
            // A wrapped line ends before the space it broke at, as Qt's own End does.
            if (!lastOfParagraph && end > lineStart &&
                edit.document()->characterAt(block.position() + end - 1).isSpace())
                --end;
            target = block.position() + end;
        } else {
            const qreal x = line.line.cursorToX(inBlock - line.partStart);
            const PlacedLine to = lineNextTo(*layout, line, down);
            if (to.isValid())
                target = to.block.position() + to.partStart + to.line.xToCursor(x);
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
    // The text control scrolled to the caret before the edit block ended and
    // the layout learnt of the change; the pieces above it, estimated till
    // then, may have been laid out since and moved it.
    edit.ensureCursorVisible();
    doc->setProperty(TypedEnd, typed ? edit.textCursor().position() : -1);
    doc->setProperty(TypedUndoSteps, doc->availableUndoSteps());
    return true;
}

} // namespace velmor

#include "LongParagraphCaret.moc"
