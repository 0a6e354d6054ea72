#include "RtfCommands.h"

#include "Codec.h"
#include "EncodingChoice.h"
#include "Errors.h"
#include "ListLabels.h"
#include "PlainText.h"
#include "Reader.h"
#include "Writer.h"

namespace velmor::text {

TextOfRtf rtfToText(std::string_view rtf, std::optional<Encoding> output)
{
    if (!rtf::looksLikeRtf(rtf))
        throw ToolError(rtf::errorMessage(rtf::Error::NotRtf));
    const rtf::ReadResult read = rtf::readDocument(rtf);
    std::u16string text;
    const std::vector<std::u16string> labels = rtf::listLabels(read.document);
    for (std::size_t i = 0; i < read.document.paragraphs.size(); ++i) {
        const rtf::Paragraph& paragraph = read.document.paragraphs[i];
        // A list item's label is text in plain text, as a word processor saves it.
        if (!labels[i].empty())
            text += labels[i] + u'\t';
        for (const rtf::Run& run : paragraph.runs) {
            // A soft line break is a line break of the plain text too.
            for (const char16_t c : run.text) {
                if (c == rtf::LineSeparator)
                    text += u"\r\n";
                else
                    text += c;
            }
        }
        text += u"\r\n";
    }
    if (read.document.paragraphs.empty())
        text = u"\r\n";
    if (!output)
        return {rtf::encodePlainText(text), read.status.truncated};
    // A lone surrogate has no UTF-8 form; rtf::toUtf8 writes U+FFFD for it,
    // where our encoder would pass it on as a raw byte.
    if (*output == Encoding::Utf8)
        return {rtf::toUtf8(text), read.status.truncated};
    std::string bytes;
    makeEncoder(*output)->encode(text, bytes);
    return {std::move(bytes), read.status.truncated};
}

std::string textToRtf(std::string_view text, std::optional<Encoding> input)
{
    std::u16string decoded;
    if (input) {
        const Detected named = namedInput(*input, text);
        makeDecoder(*input)->decode(text.substr(named.bomLength), true, decoded);
    } else {
        decoded = rtf::decodePlainText(text).text;
    }
    // The last line's break ends it; of CR LF, a lone LF or a lone CR.
    if (decoded.ends_with(u"\r\n"))
        decoded.resize(decoded.size() - 2);
    else if (decoded.ends_with(u'\n') || decoded.ends_with(u'\r'))
        decoded.pop_back();
    return rtf::writeDocument(rtf::plainTextDocument(decoded));
}

} // namespace velmor::text
