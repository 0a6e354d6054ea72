#include "PlainTextSave.h"

#include "RtfBridge.h"

#include <QTextCharFormat>
#include <QTextDocument>

namespace velmor {

bool holdsFormatting(const QTextDocument& document)
{
    const rtf::Document model = readDocument(document);
    // Unformatted text reads back as text typed without a format, or as text
    // that a plain-text file brought in.
    const rtf::CharFormat typed = readFormat(QTextCharFormat(), document.defaultFont());
    const rtf::CharFormat loaded = readFormat(qtFormat(rtf::CharFormat{}), document.defaultFont());
    if (!model.tableRows.empty())
        return true;
    for (const rtf::Paragraph& paragraph : model.paragraphs) {
        if (paragraph.alignment != rtf::Alignment::Left)
            return true;
        for (const rtf::Run& run : paragraph.runs)
            if (run.format != typed && run.format != loaded)
                return true;
    }
    return false;
}

std::optional<std::string> plainTextBytes(const QString& text, const PlainTextForm& form)
{
    // A soft line break inside a paragraph is a line break of the plain text too.
    QString lines = text;
    lines.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
    if (form.finalLineBreak)
        lines += QStringLiteral("\r\n");
    return rtf::encodePlainText(lines.toStdU16String(), form.encoding, form.byteOrderMark,
                                form.lineEnds);
}

QString encodingName(rtf::TextEncoding encoding)
{
    switch (encoding) {
    case rtf::TextEncoding::Windows1251:
        return QStringLiteral("Windows-1251");
    case rtf::TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case rtf::TextEncoding::Utf16LittleEndian:
        return QStringLiteral("UTF-16 LE");
    case rtf::TextEncoding::Utf16BigEndian:
        return QStringLiteral("UTF-16 BE");
    case rtf::TextEncoding::Dos866:
        return QStringLiteral("DOS-866");
    case rtf::TextEncoding::Koi8R:
        return QStringLiteral("KOI8-R");
    }
    return {};
}

} // namespace velmor
