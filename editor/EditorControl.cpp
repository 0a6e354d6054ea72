// The QTextEdit under the editor surface: its own handling of keys, mouse and
// the clipboard.

#include "EditorSurface.h"
#include "LazyLayout.h"

#include "ClipboardData.h"
#include "LinkOpening.h"
#include "RtfBridgeFormats.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <utility>

namespace velmor {

EditorControl::EditorControl(QWidget* parent) : QTextEdit(parent)
{
    viewport()->setMouseTracking(true);
    // Hidden text is shown like any other here, so text typed beside it must
    // not become hidden: other word processors would not show it.
    connect(this, &QTextEdit::currentCharFormatChanged, this,
            [this](const QTextCharFormat& format) {
                if (!format.boolProperty(bridge::HiddenTextProperty) || textCursor().hasSelection())
                    return;
                QTextCharFormat shown = format;
                shown.clearProperty(bridge::HiddenTextProperty);
                setCurrentCharFormat(shown);
            });
}

QVariant EditorControl::loadResource(int, const QUrl&)
{
    ++refusedResources_;
    // Not a null value: given a null one, the document would read the file itself.
    return QVariant(QByteArray());
}

void EditorControl::keyPressEvent(QKeyEvent* event)
{
    // Some platforms report a modifier's own press without it in the modifiers.
    if (event->key() == Qt::Key_Control)
        showLinkCursor(viewport()->mapFromGlobal(QCursor::pos()),
                       event->modifiers() | Qt::ControlModifier);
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

void EditorControl::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        showLinkCursor(viewport()->mapFromGlobal(QCursor::pos()),
                       event->modifiers() & ~Qt::ControlModifier);
    QTextEdit::keyReleaseEvent(event);
}

void EditorControl::mousePressEvent(QMouseEvent* event)
{
    // The press that follows a link neither moves the caret nor starts a selection.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString target = anchorAt(event->position().toPoint());
        if (!target.isEmpty()) {
            event->accept();
            linkClickPending_ = true;
            showLinkCursor({}, {});
            openLinkAsked(this, target);
            return;
        }
    }
    QTextEdit::mousePressEvent(event);
    emit mousePressed();
}

void EditorControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(linkClickPending_, false)) {
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit mousePressed();
}

void EditorControl::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    showLinkCursor(event->position().toPoint(), event->modifiers());
    emit mouseMoved();
}

bool EditorControl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString target = anchorAt(help->pos());
        if (!target.isEmpty()) {
            QToolTip::showText(help->globalPos(),
                               target + QStringLiteral("\nCtrl+щелчок — открыть ссылку"),
                               viewport());
            return true;
        }
    }
    return QTextEdit::viewportEvent(event);
}

void EditorControl::showLinkCursor(const QPoint& position, Qt::KeyboardModifiers modifiers)
{
    const bool overLink = (modifiers & Qt::ControlModifier) &&
                          viewport()->rect().contains(position) && !anchorAt(position).isEmpty();
    if (overLink && !cursorBeforeLink_) {
        cursorBeforeLink_ = viewport()->cursor();
        viewport()->setCursor(Qt::PointingHandCursor);
    } else if (!overLink && cursorBeforeLink_) {
        viewport()->setCursor(*cursorBeforeLink_);
        cursorBeforeLink_.reset();
    }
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
