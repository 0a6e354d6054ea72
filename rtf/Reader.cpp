/*
 * Finds where the RTF begins in a byte buffer and passes the bytes from there on to the parser,
 * which delivers to a Sink. Input without such a start is refused before the sink receives
 * anything. readDocument takes the same path with a DocumentBuilder as the sink, and looksLikeRtf
 * makes the start test alone.
 */
#include "Reader.h"

#include "Parser.h"

namespace velmor::rtf {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the RTF starts: at `{` followed by `\rtf`, white space allowed before
// and between them (TextEdit writes "{\n  \rtf1"), after an optional UTF-8 BOM.
std::size_t rtfStart(std::string_view bytes)
{
    std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size() && isSpace(bytes[pos]))
        ++pos;
    if (pos >= bytes.size() || bytes[pos] != '{')
        return std::string_view::npos;
    std::size_t word = pos + 1;
    while (word < bytes.size() && isSpace(bytes[word]))
        ++word;
    // Gives the place of the brace, not of the word: a BOM followed by "{\n  \rtf1" gives 3.
    return bytes.substr(word).starts_with("\\rtf") ? pos : std::string_view::npos;
}

} // namespace

const char* errorMessage(Error error)
{
    switch (error) {
    case Error::None:
        return "";
    case Error::NotRtf:
        return "Файл не является документом RTF";
    }
    return "";
}

bool looksLikeRtf(std::string_view bytes)
{
    return rtfStart(bytes) != std::string_view::npos;
}

ReadStatus read(std::string_view bytes, Sink& sink)
{
    const std::size_t start = rtfStart(bytes);
    if (start == std::string_view::npos) {
        ReadStatus status;
        status.error = Error::NotRtf;
        return status;
    }
    // The slice begins at the brace, so the parser does not see a BOM or leading white space.
    detail::Parser parser(bytes.substr(start), sink);
    return parser.run();
}

ReadResult readDocument(std::string_view bytes)
{
    DocumentBuilder builder;
    ReadResult result;
    result.status = read(bytes, builder);
    result.document = builder.take();
    return result;
}

} // namespace velmor::rtf
