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
    // The line break that ends the last line starts no new one: the plain-text
    // save writes one after the text, so opening and saving again gives the
    // same file instead of one more empty line each time (and an encrypted
    // text comes back without a break that decryption would shift into noise).
    loaded.finalLineBreak = text.text.ends_with(u"\r\n");
    if (loaded.finalLineBreak)
        text.text.resize(text.text.size() - 2);
    loaded.kind = FileKind::PlainText;
    loaded.encoding = text.encoding;
    loaded.byteOrderMark = text.byteOrderMark;
    loaded.lineEnds = text.lineEnds;
    loaded.document = plainTextDocument(text.text);
    return loaded;
}

} // namespace velmor::rtf
