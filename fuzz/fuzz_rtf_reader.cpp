// Any bytes through the document loader (RTF or plain text); what it reads,
// written as RTF and read again, must give the same text and paragraphs.

#include "DocumentFile.h"
#include "Reader.h"
#include "Writer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace velmor::rtf;

// What a round trip through our own writer must keep. Font names are left
// out: a run without a font name is written in the document's first font.
bool sameContent(const Document& a, const Document& b)
{
    if (a.paragraphs.size() != b.paragraphs.size())
        return false;
    for (std::size_t p = 0; p < a.paragraphs.size(); ++p) {
        const Paragraph& first = a.paragraphs[p];
        const Paragraph& second = b.paragraphs[p];
        if (first.alignment != second.alignment)
            return false;
        std::u16string firstText, secondText;
        for (const Run& run : first.runs)
            firstText += run.text;
        for (const Run& run : second.runs)
            secondText += run.text;
        if (firstText != secondText)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LoadedDocument loaded = loadDocument(bytes);
    const ReadResult again = readDocument(writeDocument(loaded.document));
    if (again.status.error != Error::None || again.status.truncated ||
        !sameContent(loaded.document, again.document))
        std::abort();
    return 0;
}
