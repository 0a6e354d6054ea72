/*
 * Carries formatted text to and from the clipboard. Outgoing, a selection is wrapped in an object
 * that announces four formats and renders one only when it is asked for. Incoming data is narrowed
 * to the formats the editor can use, and RTF is parsed into a fragment unless Qt's own rich text
 * comes with it. Both RTF routes pass through a temporary document that has the base font as its
 * default.
 */
#include "ClipboardData.h"

#include "Reader.h"
#include "RtfBridge.h"
#include "Writer.h"

#include <QBuffer>
#include <QMimeData>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>
#include <array>
#include <span>

namespace velmor {

namespace {

constexpr auto PlainType = "text/plain";
constexpr auto HtmlType = "text/html";
constexpr auto OdfType = "application/vnd.oasis.opendocument.text";
constexpr auto RtfType = "text/rtf";
// Names other programs give RTF on the clipboard.
constexpr std::array RtfTypes{"text/rtf", "application/rtf", "text/richtext"};

// Formats the fragment leaves unset are the base font's, as in the editor.
void fill(QTextDocument& document, const QTextDocumentFragment& fragment, const QFont& baseFont)
{
    document.setDefaultFont(baseFont);
    QTextCursor(&document).insertFragment(fragment);
}

// Keeps its own copies of the fragment and the font, since a format may be asked for long after
// the object was made.
class SelectionMimeData final : public QMimeData
{
    Q_OBJECT
public:
    SelectionMimeData(const QTextDocumentFragment& selection, const QFont& baseFont)
        : selection_(selection), baseFont_(baseFont)
    {
    }

    QStringList formats() const override
    {
        return {QString::fromLatin1(PlainType), QString::fromLatin1(HtmlType),
                QString::fromLatin1(OdfType), QString::fromLatin1(RtfType)};
    }

protected:
    // Renders a format on its first request and stores the bytes in the base class, which then
    // answers this and later requests. Types outside the four go straight to the base class.
    QVariant retrieveData(const QString& type, QMetaType metaType) const override
    {
        if (!rendered_.contains(type) && formats().contains(type)) {
            // Remembering the type here, rather than looking for stored bytes, keeps an empty
            // result from being rendered again.
            rendered_.insert(type);
            // The override must be const but setData is not; the cast is valid because
            // clipboardData creates the object non-const.
            const_cast<SelectionMimeData*>(this)->setData(type, render(type));
        }
        return QMimeData::retrieveData(type, metaType);
    }

private:
    QByteArray render(const QString& type) const
    {
        if (type == QLatin1String(PlainType)) {
            // Raw text keeps no-break spaces; paragraph and line separators become
            // line ends, and so do the marks where table cells begin and tables end.
            QString text = selection_.toRawText();
            text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
            text.replace(QChar(0xFDD0), QLatin1Char('\n'));
            text.replace(QChar(0xFDD1), QLatin1Char('\n'));
            text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
            return text.toUtf8();
        }
        if (type == QLatin1String(HtmlType))
            return selection_.toHtml().toUtf8();
        // Plain text and HTML come from the fragment alone; the two remaining formats need a whole
        // document.
        QTextDocument document;
        fill(document, selection_, baseFont_);
        if (type == QLatin1String(RtfType))
            return QByteArray::fromStdString(rtf::writeDocument(readDocument(document)));
        // Only ODF is left here, since retrieveData lets no type through but the announced four.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter(&buffer, "ODF").write(&document);
        return bytes;
    }

    QTextDocumentFragment selection_;
    QFont baseFont_;
    mutable QSet<QString> rendered_;
};

bool holdsQtRichText(const QMimeData& data)
{
    // The cast comes first so that a selection from this same process is recognised without
    // rendering its HTML.
    return qobject_cast<const SelectionMimeData*>(&data) ||
           data.hasFormat(QStringLiteral("application/x-qrichtext")) ||
           (data.hasHtml() && data.html().contains(QLatin1String("name=\"qrichtext\"")));
}

} // namespace

// The object has no parent, so it belongs to the caller until something else takes it over.
QMimeData* clipboardData(const QTextDocumentFragment& selection, const QFont& baseFont)
{
    return new SelectionMimeData(selection, baseFont);
}

namespace {

// What the editor makes something of, besides RTF; everything else (images,
// file lists, other programs' private formats) is passed over.
constexpr std::array OtherPastableTypes{"application/x-qrichtext", "text/html", "text/markdown",
                                        "text/plain"};

bool isPastableType(const QString& type)
{
    for (const auto& list :
         {std::span<const char* const>(RtfTypes), std::span<const char* const>(OtherPastableTypes)})
        for (const char* known : list)
            if (type == QLatin1String(known))
                return true;
    return false;
}

} // namespace

// Looks at format names and never fetches bytes. A true answer is therefore no promise that
// pastableData returns something: every usable format may still turn out empty.
bool holdsPastableData(const QMimeData* source)
{
    if (!source)
        return false;
    const QStringList types = source->formats();
    return std::any_of(types.begin(), types.end(), isPastableType);
}

// Fetches the bytes at once, so the copy no longer depends on the source. Null means no source or
// nothing usable in it.
std::unique_ptr<QMimeData> pastableData(const QMimeData* source)
{
    if (!source)
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    for (const QString& type : source->formats()) {
        if (!isPastableType(type) || copy->hasFormat(type))
            continue;
        const QByteArray bytes = source->data(type);
        // An empty format is left out, or hasRtf would report RTF on the copy where there is none.
        if (!bytes.isEmpty())
            copy->setData(type, bytes);
    }
    if (copy->formats().isEmpty())
        return nullptr;
    return copy;
}

bool hasRtf(const QMimeData& data)
{
    for (const char* type : RtfTypes)
        if (data.hasFormat(QString::fromLatin1(type)))
            return true;
    return false;
}

// Gives nothing when no RTF is offered, when Qt rich text is there too, or when the bytes under
// every RTF name are empty or fail to parse.
std::optional<QTextDocumentFragment> rtfFromClipboard(const QMimeData& data, const QFont& baseFont)
{
    if (!hasRtf(data) || holdsQtRichText(data))
        return std::nullopt;
    for (const char* type : RtfTypes) {
        const QByteArray bytes = data.data(QString::fromLatin1(type));
        if (bytes.isEmpty())
            continue;
        rtf::ReadResult read = rtf::readDocument(std::string_view(bytes.constData(), bytes.size()));
        // A failed parse is not final, as the next name may hold bytes that can be read.
        if (read.status.error != rtf::Error::None)
            continue;
        QTextDocument document;
        document.setDefaultFont(baseFont);
        fillDocument(document, read.document);
        // The fragment takes its own copy of the content, so the local document may be destroyed
        // on return.
        return QTextDocumentFragment(&document);
    }
    return std::nullopt;
}

} // namespace velmor

#include "ClipboardData.moc"
