#pragma once
// The editor control as the rest of the program sees it.
//
// Coordinates are those of a Windows-1251 text whose line breaks are CR LF:
// a paragraph break reads as "\r\n" and counts two positions. Lines are the
// lines as laid out, so with word wrap on a long paragraph is several lines.
// Nothing else in the program touches the QTextEdit or its document, except
// the RTF bridge and printing.

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "Converted.h"
#include "LineCounts.h"
#include "Losses.h"
#include "PlainText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class QPrinter;

namespace velmor {

// The QTextEdit itself: reports mouse presses (the second one of a double click
// too) after the caret is placed, and every mouse move.
class EditorControl : public QTextEdit
{
    Q_OBJECT
public:
    explicit EditorControl(QWidget* parent = nullptr);

    // How many resources (images, style sheets) the document asked for that
    // it does not hold itself; each of them was refused.
    int refusedResources() const { return refusedResources_; }
    // Pasted HTML names files and addresses (<img src="file:///etc/passwd">);
    // reading them would show, keep and copy what the user never opened.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Ctrl over a link shows the pointing hand; Ctrl+click follows the link.
    void showLinkCursor(const QPoint& position, Qt::KeyboardModifiers modifiers);

    int refusedResources_ = 0;
    bool linkClickPending_ = false;
    std::optional<QCursor> cursorBeforeLink_;

public:
signals:
    void mousePressed();
    void mouseMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The keys as this control takes them, wherever the caret is.
    void keyPressEventInPlace(QKeyEvent* event);
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click comes as this event instead.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Clipboard and drag and drop: Qt's own formats, and RTF for word processors.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

struct CaretPoint
{
    int X = 0; // column in the caret's line
    int Y = 0; // line
};

// Font style bits as the rest of the program stores them.
enum FontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

enum class Alignment { Left, Right, Center, Justify };

// The longest document the editor holds, in characters; an insertion beyond it fails.
inline constexpr qsizetype MaxDocumentLength = 256 * 1024 * 1024;

// Character sizes the editor takes, in points; sizes outside are brought to the
// nearest bound, so text stays readable and no size overflows the layout.
inline constexpr int MinFontPoints = 1;
inline constexpr int MaxFontPoints = 1638;

class EditorSurface;

// What loading a file found in it.
struct LoadedFile
{
    bool rtf = false;
    // For plain text: what writing it back as it was needs.
    rtf::TextEncoding encoding = rtf::TextEncoding::Windows1251;
    bool byteOrderMark = false;
    rtf::LineEnds lineEnds = rtf::LineEnds::CrLf;
    bool finalLineBreak = false;
    // What of the file the editor cannot hold (pictures, tables, ...): writing
    // the document back over the file would throw those away.
    rtf::Losses losses;
    // Writing the document back gives the file's content again.
    bool keptWhole() const { return rtf && losses.empty(); }
};

// The laid-out lines of the document.
class EditorLines
{
public:
    explicit EditorLines(EditorSurface& editor) : editor_(editor) {}

    // Number of lines, an empty last line not counted.
    int count() const;
    // Whether count() and pointOf() answer at once, laying out no more than
    // what changed: a small document always; a big one once the layout, run
    // in the background after a load, has reached its end and its lines are
    // counted, a slice at each asking.
    bool countReady() const;
    // Text of line `index` without its line break.
    QString at(int index) const;
    // First line equal to `s` ignoring letter case, or -1.
    int indexOf(const QString& s) const;
    // `s` and a line break at the start of line `index`; at one past the last
    // line, a line break and `s` after it when that line is not empty; else
    // nothing. No undo record. Fails at the length limit.
    void insert(int index, const QString& s);
    void add(const QString& s) { insert(count(), s); }
    // Removes line `index` with its line break (of the last line, its text only).
    void remove(int index);

    // The file becomes the document: RTF when it starts with "{\rtf", else plain
    // text. One change, which undo cannot take back. PlatformError naming the
    // file and the reason when it cannot be read; the document is then untouched.
    // `progress`, when given, hears how far the open has come in percent, now
    // and then; it may throw to give the open up, leaving the document as it was.
    using LoadProgress = std::function<void(int percent)>;
    LoadedFile loadFromFile(const QString& name, const LoadProgress& progress = {});
    // The whole document as RTF, whatever the name's extension, replacing the
    // file atomically. PlatformError when it cannot be written; the old file is
    // then as it was.
    void saveToFile(const QString& name) const;

    // Start of line `index` in editor positions, or -1 when there is no such line
    // (the empty line after a final line break counts as a line here).
    int lineStart(int index) const;
    int lineLength(int index) const;
    // Line holding editor position `pos`.
    int lineOf(int pos) const;
    // `pos` as column (X) in its line (Y).
    CaretPoint pointOf(int pos) const;

private:
    EditorSurface& editor_;
    mutable LineCounts counts_;
};

class EditorSurface : public QObject
{
    Q_OBJECT
public:
    explicit EditorSurface(EditorControl* control);

    EditorControl* control() const { return edit_; }
    QTextDocument* document() const;

    QString text() const;
    // Nothing happens when `text` equals the document's text; otherwise the
    // document becomes `text` as plain text in the base font.
    void setText(const QString& text);

    QString selText() const;
    // Replaces the selection (or inserts at the caret) without an undo record.
    void setSelText(const QString& text);
    // Replaces the selection (or inserts at the caret) as an edit that undo
    // takes back, as typing is; the caret ends behind the new text.
    void replaceSelection(const QString& text);
    // Replaces `length` positions from `start` as an edit that undo takes back,
    // leaving the caret and the selection where they were.
    void replaceRange(int start, int length, const QString& text);
    // As setSelText, but each character of `text` takes the character format of
    // the selection's character that `sources` names for it (no spans: position
    // for position).
    void setSelTextKeepingFormats(const QString& text,
                                  std::span<const convert::SourceSpan> sources);

    int selStart() const;
    int selLength() const;
    // Places the caret at `pos`, dropping the selection.
    void setSelStart(int pos);
    // Selects `length` positions from selStart and scrolls to them.
    void setSelLength(int length);

    CaretPoint caretPos() const;
    EditorLines& lines() { return lines_; }
    const EditorLines& lines() const { return lines_; }

    void clear();
    void selectAll();
    void undo();
    // Takes back what undo took back last; nothing when there is nothing to redo.
    void redo();
    // Whether the control's window exists yet.
    bool handleAllocated() const;
    // Clipboard exchange: rich text where the clipboard has it, plain text otherwise.
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void setFocus();
    void refresh();
    // The whole document as one print job named `title`.
    void print(QPrinter& printer, const QString& title) const;

    // First occurrence of `text` at or after `start` within `length` positions.
    enum FindOption { MatchCase = 1, WholeWord = 2 };
    int findText(const QString& text, int start, int length, int options) const;
    // Last occurrence of `text` that ends at or before `end`, or -1.
    int findTextBackward(const QString& text, int end, int options) const;

    // Character format of the selection (of its first character), or of the next typing.
    QString selFontName() const;
    int selFontSize() const;  // whole points
    int selFontStyle() const; // FontStyle bits
    QColor selColor() const;
    void setSelFontName(const QString& name);
    // Sizes outside MinFontPoints..MaxFontPoints take the nearest bound.
    void setSelFontSize(int points);
    void setSelFontStyle(int style);
    void setSelColor(const QColor& colour);
    void assignSelFont(const QFont& font, const QColor& colour);

    Alignment paragraphAlignment() const;
    void setParagraphAlignment(Alignment alignment);

    bool wordWrap() const;
    void setWordWrap(bool on);
    QColor color() const;
    void setColor(const QColor& background);
    QFont font() const;
    void setFont(const QFont& font);
    // The colour of the base font.
    QColor textColor() const;

    // The edits made while one of these lives are taken back by a single undo.
    class UndoStep
    {
    public:
        explicit UndoStep(EditorSurface& editor);
        ~UndoStep();
        UndoStep(const UndoStep&) = delete;
        UndoStep& operator=(const UndoStep&) = delete;

    private:
        QTextCursor cursor_;
    };

    // What the whole-text steps the history keeps may hold, in characters of
    // the documents they replaced.
    static constexpr qsizetype WholeTextUndoBudget = 48 * 1024 * 1024;

    // Held around an edit that leaves a long document behind. The vertical
    // scroll bar stays shown meanwhile: otherwise the whole document is laid
    // out at the full width first, and again when the bar appears and takes
    // its part of the width, which doubles the cost of opening a big file.
    class TallEdit
    {
    public:
        TallEdit(EditorSurface& editor, qsizetype resultLength);
        ~TallEdit();
        TallEdit(const TallEdit&) = delete;
        TallEdit& operator=(const TallEdit&) = delete;

    private:
        QTextEdit* edit_ = nullptr;
        Qt::ScrollBarPolicy policy_ = Qt::ScrollBarAsNeeded;
    };

    // An empty document in the editor's base font, to be filled apart from
    // the editor and handed to replaceDocument: the editor's own document is
    // laid out as it is filled, and Qt lays out one big fill of it in time
    // that grows faster than the text. Handed over whole, the document is
    // laid out from the top, the first screen first.
    std::unique_ptr<QTextDocument> newDocument() const;
    // `document` (`length` characters long) becomes the editor's document, with
    // a fresh history and the caret at its start: one change of the text.
    void replaceDocument(std::unique_ptr<QTextDocument> document, qsizetype length);
    // `document`, built apart, becomes the editor's document as one undo step,
    // with the selection from `anchor` to `position` (document positions):
    // rewriting a long document in place costs Qt's edit history and layout
    // far more. Undo shows the document it replaced again, exactly as it was
    // and with its own history; redo this one. Each such step keeps the whole
    // document it replaced; when those would pass WholeTextUndoBudget
    // characters, the oldest are given up, and with them the history before them.
    void swapInDocument(std::unique_ptr<QTextDocument> document, int anchor, int position);
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    // A document a swap took out of the editor, and its selection.
    struct KeptDocument
    {
        std::unique_ptr<QTextDocument> document;
        int anchor = 0;
        int position = 0;
    };
    // A document the editor had, with its history (its whole-text steps
    // too), caret and scroll position.
    struct HeldDocument
    {
        std::unique_ptr<QTextDocument> document;
        int anchor = 0;
        int position = 0;
        int scroll = 0;
        std::vector<KeptDocument> undoSwaps;
        std::vector<KeptDocument> redoSwaps;
    };
    // As replaceDocument, but the document the editor had is given back
    // instead of deleted: an open given up after its first part was shown
    // puts it back with restoreDocument.
    HeldDocument exchangeDocument(std::unique_ptr<QTextDocument> document, qsizetype length);
    // `held` becomes the editor's document again, as it was; the one the
    // editor has now is deleted.
    void restoreDocument(HeldDocument held);

    // Editor position <-> QTextDocument position.
    int toDocumentPosition(int pos) const;
    int fromDocumentPosition(int docPos) const;
    int documentEnd() const; // the length of text()

signals:
    void changed();          // OnChange
    void selectionChanged(); // OnSelectionChange
    void mouseDown();        // OnMouseDown
    void mouseMoved();       // OnMouseMove
    void redoAvailable(bool available);
    // replaceDocument gave the control another QTextDocument.
    void documentReplaced();

private:
    QTextCharFormat selectionCharFormat() const;
    void mergeSelectionFormat(const QTextCharFormat& format);
    // Runs `edit` as one undo step.
    template <typename Edit> void asOneUndoStep(Edit&& edit);

    // The shown document leaves the editor, `next` takes its place.
    KeptDocument takeShownDocument();
    void showDocument(KeptDocument next);
    // The last document of `from` is shown, the shown one goes on `to`.
    void swapBetween(std::vector<KeptDocument>& from, std::vector<KeptDocument>& to);
    // The documents undo and redo swap back to, the next one last.
    std::vector<KeptDocument> undoSwaps_;
    std::vector<KeptDocument> redoSwaps_;
    void dropSwaps();
    void dropRedoSwaps();
    // The shown document changed, by an edit or by undo or redo.
    void documentEdited();
    bool undoing_ = false;
    static void discard(std::vector<KeptDocument>& documents);

    EditorControl* edit_;
    EditorLines lines_;
};

// Paragraph breaks of the document's raw text → CR LF.
QString rawToCrLf(const QString& raw);
// CR LF, LF CR, lone CR and lone LF each become one paragraph break ("\n").
QString normaliseLineBreaks(const QString& text);

} // namespace velmor
