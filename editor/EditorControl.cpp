// The QTextEdit under the editor surface: its own handling of keys, mouse and
// the clipboard.

#include "EditorSurface.h"
#include "LazyLayout.h"

#include "ClipboardData.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace velmor {

EditorControl::EditorControl(QWidget* parent) : QTextEdit(parent)
{
    viewport()->setMouseTracking(true);
}

QVariant EditorControl::loadResource(int, const QUrl&)
{
    ++refusedResources_;
    // Not a null value: given a null one, the document would read the file itself.
    return QVariant(QByteArray());
}

void EditorControl::keyPressEvent(QKeyEvent* event)
{
    if (keyInLongParagraph(*this, *event, [this](QKeyEvent& key) { keyPressEventInPlace(&key); }))
        return;
    keyPressEventInPlace(event);
}

void EditorControl::keyPressEventInPlace(QKeyEvent* event)
{
    // Shift+Enter would put a soft line break (U+2028) into the paragraph; the
    // document knows only one kind of line break, so it makes a paragraph break.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void EditorControl::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    emit mousePressed();
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit mousePressed();
}

void EditorControl::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

QMimeData* EditorControl::createMimeDataFromSelection() const
{
    return clipboardData(textCursor().selection(), document()->defaultFont());
}

bool EditorControl::canInsertFromMimeData(const QMimeData* source) const
{
    return holdsPastableData(source);
}

void EditorControl::insertFromMimeData(const QMimeData* offered)
{
    // Qt reaches here for Ctrl+V, the menus, a middle click and a drop alike.
    const std::unique_ptr<QMimeData> source = pastableData(offered);
    if (!source || isReadOnly())
        return;
    const auto rtf = rtfFromClipboard(*source, document()->defaultFont());
    if (!rtf) {
        QTextEdit::insertFromMimeData(source.get());
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertFragment(*rtf);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace velmor
