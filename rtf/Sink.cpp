/*
 * Gathers text into the runs of the current paragraph and moves that paragraph into the document
 * when it ends; text with no endParagraph after it stays out of the document.
 */
#include "Sink.h"

namespace velmor::rtf {

void appendText(Paragraph& paragraph, std::u16string_view text, const CharFormat& format)
{
    if (text.empty())
        return;
    auto& runs = paragraph.runs;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back({std::u16string(text), format});
}

void DocumentBuilder::text(std::u16string_view text, const CharFormat& format)
{
    appendText(current_, text, format);
}

void DocumentBuilder::endParagraph(const ParagraphFormat& format)
{
    // Assigns the format base alone, so the runs gathered so far stay.
    static_cast<ParagraphFormat&>(current_) = format;
    document_.paragraphs.push_back(std::move(current_));
    current_ = {};
}

} // namespace velmor::rtf
