#include "RtfCommands.h"

#include "Errors.h"
#include "PlainText.h"
#include "Reader.h"
#include "Writer.h"

namespace velmor::text {

TextOfRtf rtfToText(std::string_view rtf)
{
    if (!rtf::looksLikeRtf(rtf))
        throw ToolError(rtf::errorMessage(rtf::Error::NotRtf));
    const rtf::ReadResult read = rtf::readDocument(rtf);
    std::u16string text;
    for (const rtf::Paragraph& paragraph : read.document.paragraphs) {
        for (const rtf::Run& run : paragraph.runs)
            text += run.text;
        text += u"\r\n";
    }
    // A soft line break is a line break of the plain text too.
    for (char16_t& c : text)
        if (c == rtf::LineSeparator)
            c = u'\n';
    if (read.document.paragraphs.empty())
        text = u"\r\n";
    return {rtf::encodePlainText(text), read.status.truncated};
}

std::string textToRtf(std::string_view text)
{
    std::u16string decoded = rtf::decodePlainText(text).text;
    if (decoded.ends_with(u"\r\n"))
        decoded.resize(decoded.size() - 2);
    return rtf::writeDocument(rtf::plainTextDocument(decoded));
}

} // namespace velmor::text
