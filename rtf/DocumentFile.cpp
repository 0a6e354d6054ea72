#include "DocumentFile.h"

#include "Reader.h"

namespace velmor::rtf {
namespace {

class ReportingBuilder final : public Sink
{
public:
    explicit ReportingBuilder(const ReadProgress& progress) : progress_(progress) {}
    void text(std::u16string_view text, const CharFormat& format) override
    {
        builder_.text(text, format);
    }
    void endParagraph(const ParagraphFormat& format) override { builder_.endParagraph(format); }
    void endRow(const TableRow& row) override { builder_.endRow(row); }
    void documentLists(std::vector<List> lists) override
    {
        builder_.documentLists(std::move(lists));
    }
    void documentPictures(std::vector<Picture> pictures) override
    {
        builder_.documentPictures(std::move(pictures));
    }
    void progress(std::size_t bytesRead) override
    {
        if (progress_)
            progress_(bytesRead);
    }
    Document take() { return builder_.take(); }

private:
    DocumentBuilder builder_;
    const ReadProgress& progress_;
};

} // namespace

LoadedDocument loadDocument(std::string_view bytes, Sink& sink)
{
    LoadedDocument loaded;
    if (looksLikeRtf(bytes)) {
        const ReadStatus status = read(bytes, sink);
        loaded.losses = status.losses;
        loaded.truncated = status.truncated;
        return loaded;
    }
    // The line break that ends the last line starts no new one: the plain-text
    // save writes one after the text, so opening and saving again gives the
    // same file instead of one more empty line each time (and an encrypted
    // text comes back without a break that decryption would shift into noise).
    const DecodedText text = decodePlainText(bytes, sink, loaded.finalLineBreak);
    loaded.kind = FileKind::PlainText;
    loaded.encoding = text.encoding;
    loaded.byteOrderMark = text.byteOrderMark;
    loaded.lineEnds = text.lineEnds;
    return loaded;
}

LoadedDocument loadDocument(std::string_view bytes, const ReadProgress& progress)
{
    ReportingBuilder builder(progress);
    LoadedDocument loaded = loadDocument(bytes, static_cast<Sink&>(builder));
    loaded.document = builder.take();
    return loaded;
}

} // namespace velmor::rtf
