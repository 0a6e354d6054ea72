#include "EditorSurface.h"

#include "FormattedText.h"
#include "LazyLayout.h"
#include "PlatformError.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace velmor {

namespace {

constexpr QChar ParagraphSeparator(0x2029);
constexpr QChar TableCellStart(0xFDD0);
constexpr QChar TableEnd(0xFDD1);

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// ---------------------------------------------------------------------------

QString rawToCrLf(const QString& raw)
{
    // Qt's raw text begins each table cell with U+FDD0 and ends a table with
    // U+FDD1: each is a break between two paragraphs, as block numbers count them.
    if (raw.contains(TableCellStart) || raw.contains(TableEnd)) {
        QString blocks = raw;
        blocks.replace(TableCellStart, ParagraphSeparator).replace(TableEnd, ParagraphSeparator);
        return rawToCrLf(blocks);
    }
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    qsizetype from = 0;
    for (qsizetype i = raw.indexOf(ParagraphSeparator); i >= 0;
         i = raw.indexOf(ParagraphSeparator, from)) {
        out.append(QStringView(raw).mid(from, i - from));
        out.append(QLatin1String("\r\n"));
        from = i + 1;
    }
    out.append(QStringView(raw).mid(from));
    return out;
}

namespace {

// How many characters at `i` make one line break: CR LF and LF CR are one
// break of two characters, a lone CR or LF one of one; 0 for no break.
qsizetype lineBreakLength(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
        return 0;
    const QChar pair = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
    return i + 1 < text.size() && text[i + 1] == pair ? 2 : 1;
}

} // namespace

QString normaliseLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype breakLength = lineBreakLength(text, i);
        out.append(breakLength ? QChar(u'\n') : text[i]);
        if (breakLength == 2)
            ++i;
    }
    return out;
}

// ---------------------------------------------------------------------------

EditorSurface::EditorSurface(EditorControl* control)
    : QObject(control), edit_(control), lines_(*this)
{
    edit_->setObjectName(QStringLiteral("editor"));
    installDocumentLayout(*edit_->document());
    followCaretsInLongParagraphs(*edit_);
    edit_->setAcceptRichText(true);
    edit_->setLineWrapMode(QTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(edit_, &QTextEdit::textChanged, this, &EditorSurface::changed);
    connect(edit_, &QTextEdit::selectionChanged, this, &EditorSurface::selectionChanged);
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &EditorSurface::selectionChanged);
    connect(edit_, &EditorControl::mousePressed, this, &EditorSurface::mouseDown);
    connect(edit_, &EditorControl::mouseMoved, this, &EditorSurface::mouseMoved);
    connect(edit_, &QTextEdit::redoAvailable, this,
            [this](bool available) { emit redoAvailable(available || !redoSwaps_.empty()); });
}

QTextDocument* EditorSurface::document() const
{
    return edit_->document();
}

template <typename Edit> void EditorSurface::asOneUndoStep(Edit&& edit)
{
    QTextCursor step(document());
    step.beginEditBlock();
    edit();
    step.endEditBlock();
}

// --- positions --------------------------------------------------------------

int EditorSurface::documentEnd() const
{
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int EditorSurface::fromDocumentPosition(int docPos) const
{
    const QTextBlock block = document()->findBlock(docPos);
    return docPos + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int EditorSurface::toDocumentPosition(int pos) const
{
    const QTextDocument* doc = document();
    if (pos <= 0)
        return 0;
    // The last block whose start in editor positions is at or before pos.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = pos - (block.position() + lo);
    // A position between CR and LF, or past the end, falls back to the block's end.
    return block.position() + std::min(offset, block.length() - 1);
}

// --- text -------------------------------------------------------------------

QString EditorSurface::text() const
{
    return rawToCrLf(document()->toRawText());
}

void EditorSurface::setText(const QString& text)
{
    if (text == this->text())
        return;
    const QString plain = normaliseLineBreaks(text);
    if (plain.size() > MaxDocumentLength)
        throw PlatformError("Текст слишком велик для редактора");
    const TallEdit tall(*this, plain.size());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    // Plain text takes the base font: a cursor over the whole document would
    // otherwise give all of it the format of the document's last character.
    cursor.insertText(plain, QTextCharFormat());
    cursor.endEditBlock();
}

EditorSurface::TallEdit::TallEdit(EditorSurface& editor, qsizetype resultLength)
{
    // Far more text than any window shows at once, so the bar will be needed.
    constexpr qsizetype Tall = 20000;
    if (resultLength < Tall)
        return;
    edit_ = editor.control();
    policy_ = edit_->verticalScrollBarPolicy();
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

EditorSurface::TallEdit::~TallEdit()
{
    if (edit_)
        edit_->setVerticalScrollBarPolicy(policy_);
}

std::unique_ptr<QTextDocument> EditorSurface::newDocument() const
{
    auto fresh = std::make_unique<QTextDocument>();
    fresh->setDefaultFont(document()->defaultFont());
    fresh->setUndoRedoEnabled(false);
    return fresh;
}

void EditorSurface::replaceDocument(std::unique_ptr<QTextDocument> fresh, qsizetype length)
{
    HeldDocument old = exchangeDocument(std::move(fresh), length);
    discard(old.undoSwaps);
    discard(old.redoSwaps);
    // Later: whoever followed the old document lets go of it first.
    old.document.release()->deleteLater();
}

EditorSurface::HeldDocument EditorSurface::exchangeDocument(std::unique_ptr<QTextDocument> fresh,
                                                            qsizetype)
{
    HeldDocument old;
    old.scroll = edit_->verticalScrollBar()->value();
    KeptDocument shown = takeShownDocument();
    old.document = std::move(shown.document);
    old.anchor = shown.anchor;
    old.position = shown.position;
    // The whole-text steps of the old document go with it.
    old.undoSwaps = std::exchange(undoSwaps_, {});
    old.redoSwaps = std::exchange(redoSwaps_, {});
    showDocument({std::move(fresh), 0, 0});
    return old;
}

void EditorSurface::restoreDocument(HeldDocument held)
{
    KeptDocument dropped = takeShownDocument();
    dropSwaps();
    undoSwaps_ = std::move(held.undoSwaps);
    redoSwaps_ = std::move(held.redoSwaps);
    const int end = held.document->characterCount() - 1;
    showDocument({std::move(held.document), std::clamp(held.anchor, 0, end),
                  std::clamp(held.position, 0, end)});
    edit_->verticalScrollBar()->setValue(held.scroll);
    dropped.document.release()->deleteLater();
}

void EditorSurface::showDocument(KeptDocument next)
{
    QTextDocument* doc = next.document.release();
    doc->setParent(edit_);
    doc->setUndoRedoEnabled(true);
    installDocumentLayout(*doc);
    const TallEdit tall(*this, doc->characterCount());
    {
        // The control reports the new text before it has given the document
        // its width; the change is reported once that is done, so that the
        // line count lays the text out once, at the width it is shown in.
        const QSignalBlocker quiet(edit_);
        edit_->setDocument(doc);
        QTextCursor selection(doc);
        selection.setPosition(next.anchor);
        selection.setPosition(next.position, QTextCursor::KeepAnchor);
        edit_->setTextCursor(selection);
    }
    // A new edit of a document undo went back to makes the documents redo
    // would go forward to unreachable, as it does Qt's own redo steps. Qt
    // reports no new undo step for typing it merges into the last one, so
    // every change that is not our own undo or redo counts.
    connect(doc, &QTextDocument::contentsChange, this, &EditorSurface::documentEdited,
            Qt::UniqueConnection);
    // Everyone who follows the control hears of the new text and caret once,
    // now that the document has its width.
    emit documentReplaced();
    emit redoAvailable(isRedoAvailable());
    emit edit_->textChanged();
    emit edit_->cursorPositionChanged();
}

EditorSurface::KeptDocument EditorSurface::takeShownDocument()
{
    QTextDocument* shown = document();
    const QTextCursor selection = edit_->textCursor();
    // Without a parent the control leaves it alone when it gets another one.
    shown->setParent(nullptr);
    return {std::unique_ptr<QTextDocument>(shown), selection.anchor(), selection.position()};
}

void EditorSurface::swapInDocument(std::unique_ptr<QTextDocument> fresh, int anchor, int position)
{
    discard(redoSwaps_);
    KeptDocument replaced = takeShownDocument();
    // Redo of what was undone before this step is gone, as with any new edit.
    replaced.document->clearUndoRedoStacks(QTextDocument::RedoStack);
    undoSwaps_.push_back(std::move(replaced));
    fresh->setModified(true);
    showDocument({std::move(fresh), anchor, position});
    // The last step always stays undoable, whatever the size of its document.
    qsizetype kept = 0;
    auto firstKept = undoSwaps_.end() - 1;
    for (kept = firstKept->document->characterCount(); firstKept != undoSwaps_.begin();
         --firstKept) {
        kept += (firstKept - 1)->document->characterCount();
        if (kept > WholeTextUndoBudget)
            break;
    }
    std::vector<KeptDocument> givenUp(std::make_move_iterator(undoSwaps_.begin()),
                                      std::make_move_iterator(firstKept));
    undoSwaps_.erase(undoSwaps_.begin(), firstKept);
    discard(givenUp);
}

bool EditorSurface::isUndoAvailable() const
{
    return document()->isUndoAvailable() || !undoSwaps_.empty();
}

bool EditorSurface::isRedoAvailable() const
{
    return document()->isRedoAvailable() || !redoSwaps_.empty();
}

void EditorSurface::discard(std::vector<KeptDocument>& documents)
{
    // Freeing a long document takes a while; the event loop does it after
    // the command, not in the middle of a keystroke.
    for (KeptDocument& kept : documents)
        kept.document.release()->deleteLater();
    documents.clear();
}

void EditorSurface::documentEdited()
{
    if (!undoing_)
        dropRedoSwaps();
}

void EditorSurface::dropRedoSwaps()
{
    if (redoSwaps_.empty())
        return;
    discard(redoSwaps_);
    emit redoAvailable(document()->isRedoAvailable());
}

void EditorSurface::dropSwaps()
{
    discard(undoSwaps_);
    discard(redoSwaps_);
}

QString EditorSurface::selText() const
{
    return rawToCrLf(edit_->textCursor().selectedText());
}

void EditorSurface::setSelText(const QString& text)
{
    const QString plain = normaliseLineBreaks(text);
    QTextCursor cursor = edit_->textCursor();
    if (documentEnd() - (cursor.selectionEnd() - cursor.selectionStart()) + plain.size() >
        MaxDocumentLength)
        throw PlatformError("Текст слишком велик для редактора");
    asOneUndoStep([&] {
        cursor.insertText(plain);
        edit_->setTextCursor(cursor);
    });
}

void EditorSurface::replaceSelection(const QString& text)
{
    const int start = selStart();
    replaceRange(start, selLength(), text);
    const QString plain = normaliseLineBreaks(text);
    setSelStart(start + int(plain.size() + plain.count(QChar(u'\n'))));
}

void EditorSurface::replaceRange(int start, int length, const QString& text)
{
    const QString plain = normaliseLineBreaks(text);
    if (documentEnd() - length + plain.size() > MaxDocumentLength)
        throw PlatformError("Текст слишком велик для редактора");
    const int from = toDocumentPosition(start);
    const int to = toDocumentPosition(start + length);
    // The new text takes the format of the first character it replaces, so a
    // replaced bold word stays bold.
    QTextCursor cursor(document());
    cursor.setPosition(to > from ? from + 1 : from);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(plain, format);
}

void EditorSurface::setSelTextKeepingFormats(const QString& text,
                                             std::span<const convert::SourceSpan> sources)
{
    QTextCursor cursor = edit_->textCursor();
    const FormattedText source =
        readFormatted(*document(), cursor.selectionStart(), cursor.selectionEnd());
    const qsizetype inputLength = qsizetype(source.formatOf.size());
    if (inputLength == 0 || (sources.empty() && text.size() != inputLength)) {
        setSelText(text);
        return;
    }
    if (documentEnd() - inputLength + text.size() > MaxDocumentLength)
        throw PlatformError("Текст слишком велик для редактора");
    if (source.paragraphStarts.size() > 1 && holdsFrames(*document())) {
        // Across table cells the text goes back paragraph by paragraph: a
        // removed selection would take the cells with it.
        const int start = cursor.selectionStart();
        const int after = document()->characterCount() - cursor.selectionEnd();
        bool rewritten = false;
        asOneUndoStep([&] {
            rewritten = rewriteParagraphs(*document(), start, text, sources, source);
            if (!rewritten)
                return;
            cursor.setPosition(document()->characterCount() - after);
            edit_->setTextCursor(cursor);
        });
        if (rewritten)
            return;
    }
    asOneUndoStep([&] {
        cursor.removeSelectedText();
        writeFormatted(cursor, text, sources, source, false);
        edit_->setTextCursor(cursor);
    });
}

// --- selection --------------------------------------------------------------

int EditorSurface::selStart() const
{
    return fromDocumentPosition(edit_->textCursor().selectionStart());
}

int EditorSurface::selLength() const
{
    const QTextCursor c = edit_->textCursor();
    return fromDocumentPosition(c.selectionEnd()) - fromDocumentPosition(c.selectionStart());
}

void EditorSurface::setSelStart(int pos)
{
    QTextCursor c = edit_->textCursor();
    c.setPosition(toDocumentPosition(pos));
    edit_->setTextCursor(c);
}

void EditorSurface::setSelLength(int length)
{
    const int start = selStart();
    QTextCursor c = edit_->textCursor();
    c.setPosition(toDocumentPosition(start));
    c.setPosition(toDocumentPosition(std::max(0, start + length)), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
    edit_->ensureCursorVisible();
}

CaretPoint EditorSurface::caretPos() const
{
    return lines_.pointOf(fromDocumentPosition(edit_->textCursor().selectionEnd()));
}

void EditorSurface::clear()
{
    dropSwaps();
    edit_->clear();
    // Qt keeps the cursor's character format through a clear: a new document
    // would type on in the bold italic the old one ended with.
    edit_->setCurrentCharFormat(QTextCharFormat());
    emit selectionChanged();
}

void EditorSurface::selectAll()
{
    edit_->selectAll();
}

void EditorSurface::undo()
{
    // A swapped-in document's own edits come first, then the swap itself.
    if (document()->isUndoAvailable() || undoSwaps_.empty()) {
        const QScopedValueRollback undoing(undoing_, true);
        edit_->undo();
        return;
    }
    swapBetween(undoSwaps_, redoSwaps_);
}

void EditorSurface::redo()
{
    if (document()->isRedoAvailable() || redoSwaps_.empty()) {
        const QScopedValueRollback undoing(undoing_, true);
        edit_->redo();
        return;
    }
    swapBetween(redoSwaps_, undoSwaps_);
}

void EditorSurface::swapBetween(std::vector<KeptDocument>& from, std::vector<KeptDocument>& to)
{
    KeptDocument next = std::move(from.back());
    from.pop_back();
    to.push_back(takeShownDocument());
    showDocument(std::move(next));
}

bool EditorSurface::handleAllocated() const
{
    return edit_->testAttribute(Qt::WA_WState_Created);
}

void EditorSurface::cutToClipboard()
{
    edit_->cut();
}

void EditorSurface::copyToClipboard()
{
    edit_->copy();
}

void EditorSurface::pasteFromClipboard()
{
    edit_->paste();
}

EditorSurface::UndoStep::UndoStep(EditorSurface& editor) : cursor_(editor.document())
{
    cursor_.beginEditBlock();
}

EditorSurface::UndoStep::~UndoStep()
{
    cursor_.endEditBlock();
}

void EditorSurface::setFocus()
{
    edit_->setFocus(Qt::OtherFocusReason);
}

void EditorSurface::refresh()
{
    edit_->viewport()->update();
}

namespace {

Qt::CaseSensitivity caseOf(int options)
{
    return (options & EditorSurface::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Whether the occurrence of `length` characters at `at` passes the whole-word rule.
bool passesWordRule(QStringView text, qsizetype at, qsizetype length, int options)
{
    if (!(options & EditorSurface::WholeWord))
        return true;
    const bool before = at > 0 && isWordCharacter(text[at - 1]);
    const bool after = at + length < text.size() && isWordCharacter(text[at + length]);
    return !before && !after;
}

// First occurrence of `what` in `text` at or after `from` that ends by `end`, or -1.
qsizetype findIn(QStringView text, const QString& what, qsizetype from, qsizetype end, int options)
{
    for (qsizetype at = text.indexOf(what, from, caseOf(options));
         at >= 0 && at + what.size() <= end; at = text.indexOf(what, at + 1, caseOf(options))) {
        if (passesWordRule(text, at, what.size(), options))
            return at;
    }
    return -1;
}

// Last occurrence of `what` in `text` that ends by `end`, or -1.
qsizetype findLastIn(QStringView text, const QString& what, qsizetype end, int options)
{
    // lastIndexOf counts a negative start from the end of the text.
    for (qsizetype at = end - what.size(); at >= 0; --at) {
        at = text.lastIndexOf(what, at, caseOf(options));
        if (at < 0)
            break;
        if (passesWordRule(text, at, what.size(), options))
            return at;
    }
    return -1;
}

} // namespace

int EditorSurface::findText(const QString& what, int start, int length, int options) const
{
    if (what.isEmpty() || length <= 0 || start < 0)
        return -1;
    const qsizetype end = std::min<qsizetype>(documentEnd(), qsizetype(start) + length);
    if (what.contains(QLatin1Char('\r')) || what.contains(QLatin1Char('\n'))) {
        const QString all = text();
        return int(findIn(all, what, start, end, options));
    }
    // Without a line break the text lies inside one paragraph. Searching paragraph
    // by paragraph from `start` costs what lies between `start` and the match, not
    // the whole document, and a paragraph's ends are word boundaries as CR LF are.
    for (QTextBlock block = document()->findBlock(toDocumentPosition(start)); block.isValid();
         block = block.next()) {
        const qsizetype blockStart = block.position() + block.blockNumber();
        if (blockStart + what.size() > end)
            break;
        const QString paragraph = block.text();
        const qsizetype from = std::max<qsizetype>(0, start - blockStart);
        const qsizetype at = findIn(paragraph, what, from, end - blockStart, options);
        if (at >= 0)
            return int(blockStart + at);
    }
    return -1;
}

int EditorSurface::findTextBackward(const QString& what, int end, int options) const
{
    end = std::min(end, documentEnd());
    if (what.isEmpty() || end < what.size())
        return -1;
    if (what.contains(QLatin1Char('\r')) || what.contains(QLatin1Char('\n')))
        return int(findLastIn(text(), what, end, options));
    // Paragraph by paragraph back from `end`, as findText goes forward.
    for (QTextBlock block = document()->findBlock(toDocumentPosition(end)); block.isValid();
         block = block.previous()) {
        const qsizetype blockStart = block.position() + block.blockNumber();
        const QString paragraph = block.text();
        const qsizetype limit = std::min<qsizetype>(paragraph.size(), end - blockStart);
        const qsizetype at = findLastIn(paragraph, what, limit, options);
        if (at >= 0)
            return int(blockStart + at);
    }
    return -1;
}

} // namespace velmor
