#include "RtfBridge.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

namespace velmor {

namespace {

constexpr int MaxSizeHalfPoints = 3276;
constexpr double FallbackPointSize = 12.0;

Qt::Alignment toQt(rtf::Alignment alignment)
{
    switch (alignment) {
    case rtf::Alignment::Left:
        return Qt::AlignLeft;
    case rtf::Alignment::Right:
        return Qt::AlignRight;
    case rtf::Alignment::Center:
        return Qt::AlignHCenter;
    case rtf::Alignment::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

rtf::Alignment fromQt(Qt::Alignment alignment)
{
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        return rtf::Alignment::Right;
    case Qt::AlignHCenter:
        return rtf::Alignment::Center;
    case Qt::AlignJustify:
        return rtf::Alignment::Justify;
    default:
        return rtf::Alignment::Left;
    }
}

QTextCharFormat toQt(const rtf::CharFormat& format)
{
    QTextCharFormat qt;
    if (!format.fontName.empty())
        qt.setFontFamilies({QString::fromStdU16String(format.fontName)});
    qt.setFontPointSize(format.sizeHalfPoints / 2.0);
    qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    qt.setFontItalic(format.italic);
    qt.setFontUnderline(format.underline);
    qt.setFontStrikeOut(format.strike);
    if (format.color)
        qt.setForeground(QColor(format.color->red, format.color->green, format.color->blue));
    return qt;
}

rtf::CharFormat fromQt(const QTextCharFormat& qt, const QFont& defaultFont)
{
    rtf::CharFormat format;
    const QStringList families = qt.fontFamilies().toStringList();
    QString family = families.isEmpty() ? QString() : families.first();
    if (family.isEmpty())
        family = defaultFont.family();
    format.fontName = family.toStdU16String();

    double points = qt.fontPointSize();
    if (points <= 0)
        points = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : FallbackPointSize;
    format.sizeHalfPoints = std::clamp(int(std::lround(points * 2)), 1, MaxSizeHalfPoints);

    format.bold = qt.fontWeight() >= QFont::DemiBold;
    format.italic = qt.fontItalic();
    format.underline = qt.fontUnderline();
    format.strike = qt.fontStrikeOut();
    if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush) {
        const QColor color = qt.foreground().color();
        format.color = rtf::Color{std::uint8_t(color.red()), std::uint8_t(color.green()),
                                  std::uint8_t(color.blue())};
    }
    return format;
}

} // namespace

void fillDocument(QTextDocument& document, const rtf::Document& model, const FillProgress& progress)
{
    constexpr std::size_t ProgressStep = 4096;
    std::size_t done = 0;
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(QTextCharFormat());

    // Paragraphs of one run each, in one format and alignment (every line of a
    // plain-text file), go in as one text whose paragraph separators make the
    // blocks: Qt then does its per-insertion work once instead of once a line,
    // which halves the cost of opening a file of short lines. A block made so
    // takes the run's format as its own instead of none, which shows nowhere
    // in a block that holds text.
    const rtf::Paragraph* batchStart = nullptr;
    QString batch;
    auto flush = [&] {
        if (batchStart)
            cursor.insertText(batch, toQt(batchStart->runs.front().format));
        batchStart = nullptr;
        batch.clear();
    };
    auto joinsBatch = [&](const rtf::Paragraph& paragraph) {
        return batchStart && paragraph.runs.size() == 1 &&
               paragraph.alignment == batchStart->alignment &&
               paragraph.runs.front().format == batchStart->runs.front().format &&
               paragraph.runs.front().text.find(rtf::LineSeparator) == std::u16string::npos;
    };

    bool first = true;
    for (const rtf::Paragraph& paragraph : model.paragraphs) {
        if (progress && ++done % ProgressStep == 0) {
            // The progress may let the window answer: what is gathered goes in first.
            flush();
            progress(done, model.paragraphs.size());
        }
        if (joinsBatch(paragraph)) {
            batch += QChar::ParagraphSeparator;
            batch += QStringView(paragraph.runs.front().text);
            continue;
        }
        flush();
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(toQt(paragraph.alignment));
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat, QTextCharFormat());
        first = false;
        if (paragraph.runs.size() == 1 &&
            paragraph.runs.front().text.find(rtf::LineSeparator) == std::u16string::npos) {
            batchStart = &paragraph;
            batch = QString::fromStdU16String(paragraph.runs.front().text);
            continue;
        }
        // A soft line break becomes a paragraph break: the editor counts every
        // line break as CR LF, and a lone U+2028 would be one position instead.
        for (const rtf::Run& run : paragraph.runs) {
            const QTextCharFormat format = toQt(run.format);
            std::u16string_view rest = run.text;
            for (std::size_t cut = rest.find(rtf::LineSeparator); cut != rest.npos;
                 cut = rest.find(rtf::LineSeparator)) {
                cursor.insertText(QString::fromStdU16String(std::u16string(rest.substr(0, cut))),
                                  format);
                cursor.insertBlock(blockFormat, format);
                rest.remove_prefix(cut + 1);
            }
            cursor.insertText(QString::fromStdU16String(std::u16string(rest)), format);
        }
    }
    flush();
}

QTextCharFormat qtFormat(const rtf::CharFormat& format)
{
    return toQt(format);
}

rtf::CharFormat readFormat(const QTextCharFormat& format, const QFont& defaultFont)
{
    return fromQt(format, defaultFont);
}

rtf::Paragraph readParagraph(const QTextBlock& block, const QFont& defaultFont)
{
    rtf::Paragraph paragraph;
    paragraph.alignment = fromQt(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.length() == 0)
            continue;
        rtf::Run run{fragment.text().toStdU16String(), fromQt(fragment.charFormat(), defaultFont)};
        // Fragments with different Qt formats can map to one of ours.
        if (!paragraph.runs.empty() && paragraph.runs.back().format == run.format)
            paragraph.runs.back().text += run.text;
        else
            paragraph.runs.push_back(std::move(run));
    }
    return paragraph;
}

rtf::Document readDocument(const QTextDocument& document)
{
    rtf::Document model;
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        model.paragraphs.push_back(readParagraph(block, defaultFont));
    return model;
}

} // namespace velmor
