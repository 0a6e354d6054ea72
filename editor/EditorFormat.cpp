// The editor surface's character and paragraph formats, word wrap, colours and base font.

#include "EditorSurface.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace velmor {

// With a selection, the answer is the format of its first character, however mixed the rest is.
// With none, it is the format the next typed character will take.
QTextCharFormat EditorSurface::selectionCharFormat() const
{
    const QTextCursor c = edit_->textCursor();
    if (!c.hasSelection())
        return edit_->currentCharFormat();
    QTextCursor first(document());
    // A cursor's charFormat() describes the character before it, hence the step past the first
    // one: for a selection from 5 to 9 the cursor stands at 6 and reads the character at 5. At 5
    // it would read the one in front of the selection.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}

void EditorSurface::mergeSelectionFormat(const QTextCharFormat& format)
{
    // One merge through the control: it formats the selection, or the next
    // typing when there is none, as a single undo step. Merging the selection
    // a second time would record a second, invisible step for undo to take.
    edit_->mergeCurrentCharFormat(format);
}

QString EditorSurface::selFontName() const
{
    // The list is empty where the text names no family of its own and so shows in the base font.
    const QStringList families = selectionCharFormat().fontFamilies().toStringList();
    return families.isEmpty() ? font().family() : families.first();
}

int EditorSurface::selFontSize() const
{
    // A format that sets no size reports 0. Fractions are rounded, so 10.5 points reads as 11.
    const double points = selectionCharFormat().fontPointSize();
    return qRound(points > 0 ? points : font().pointSizeF());
}

int EditorSurface::selFontStyle() const
{
    const QTextCharFormat f = selectionCharFormat();
    const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : font().weight();
    // Semi-bold counts as bold, as the RTF writer counts it.
    return (weight >= QFont::DemiBold ? fsBold : 0) | (f.fontItalic() ? fsItalic : 0) |
           (f.fontUnderline() ? fsUnderline : 0) | (f.fontStrikeOut() ? fsStrikeOut : 0);
}

QColor EditorSurface::selColor() const
{
    const QTextCharFormat f = selectionCharFormat();
    // Text without a colour of its own has no brush, and the colour of such a brush would not be
    // the one on the screen.
    if (f.foreground().style() == Qt::NoBrush)
        return textColor();
    return f.foreground().color();
}

void EditorSurface::setSelFontName(const QString& name)
{
    // Only the properties set here are merged, so size, style and colour stay as they were in each
    // part of the selection.
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeSelectionFormat(f);
}

void EditorSurface::setSelFontSize(int points)
{
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(points, MinFontPoints, MaxFontPoints));
    mergeSelectionFormat(f);
}

void EditorSurface::setSelFontStyle(int style)
{
    QTextCharFormat f;
    // All four properties are written, the cleared ones too: fsItalic alone turns bold text to
    // normal weight as well as making it italic.
    f.setFontWeight(style & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style & fsItalic);
    f.setFontUnderline(style & fsUnderline);
    f.setFontStrikeOut(style & fsStrikeOut);
    mergeSelectionFormat(f);
}

void EditorSurface::setSelColor(const QColor& colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    mergeSelectionFormat(f);
}

void EditorSurface::assignSelFont(const QFont& font, const QColor& colour)
{
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    // A font sized in pixels reports -1 points; the text then keeps the size it has.
    if (font.pointSizeF() > 0)
        f.setFontPointSize(font.pointSizeF());
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic());
    f.setFontUnderline(font.underline());
    f.setFontStrikeOut(font.strikeOut());
    f.setForeground(colour);
    mergeSelectionFormat(f);
}

Alignment EditorSurface::paragraphAlignment() const
{
    // When several paragraphs are selected, this is the one holding the caret end of the
    // selection.
    const Qt::Alignment a = edit_->textCursor().blockFormat().alignment();
    if (a & Qt::AlignJustify)
        return Alignment::Justify;
    if (a & Qt::AlignHCenter)
        return Alignment::Center;
    if (a & Qt::AlignRight)
        return Alignment::Right;
    return Alignment::Left;
}

void EditorSurface::setParagraphAlignment(Alignment alignment)
{
    // Holding the alignment alone, the merge leaves indents and spacing as they are, in every
    // paragraph the selection touches.
    QTextBlockFormat f;
    f.setAlignment(alignment == Alignment::Center    ? Qt::AlignHCenter
                   : alignment == Alignment::Right   ? Qt::AlignRight
                   : alignment == Alignment::Justify ? Qt::AlignJustify
                                                     : Qt::AlignLeft);
    edit_->textCursor().mergeBlockFormat(f);
}

bool EditorSurface::wordWrap() const
{
    return edit_->lineWrapMode() != QTextEdit::NoWrap;
}

void EditorSurface::setWordWrap(bool on)
{
    edit_->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

QColor EditorSurface::color() const
{
    return edit_->palette().color(QPalette::Base);
}

void EditorSurface::setColor(const QColor& background)
{
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, background);
    edit_->setPalette(p);
}

QFont EditorSurface::font() const
{
    return document()->defaultFont();
}

QColor EditorSurface::textColor() const
{
    return edit_->palette().color(QPalette::Text);
}

void EditorSurface::setFont(const QFont& font)
{
    edit_->setFont(font);
    // font() and newDocument() take the base font from the document, so it has to be set there
    // too. Text with its own family or size keeps it.
    document()->setDefaultFont(font);
}

} // namespace velmor
