#include "DocumentFile.h"

#include "Reader.h"

namespace velmor::rtf {

LoadedDocument loadDocument(std::string_view bytes)
{
    LoadedDocument loaded;
    if (looksLikeRtf(bytes)) {
        ReadResult result = readDocument(bytes);
        loaded.document = std::move(result.document);
        loaded.losses = result.status.losses;
        loaded.truncated = result.status.truncated;
        return loaded;
    }
    DecodedText text = decodePlainText(bytes);
    loaded.kind = FileKind::PlainText;
    loaded.encoding = text.encoding;
    loaded.document = plainTextDocument(text.text);
    return loaded;
}

} // namespace velmor::rtf
