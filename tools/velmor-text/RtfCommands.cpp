#include "RtfCommands.h"

#include "Codec.h"
#include "Cp1251.h"
#include "EncodingChoice.h"
#include "Errors.h"
#include "ListLabels.h"
#include "PlainText.h"
#include "Reader.h"
#include "WholeInput.h"
#include "Writer.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>
#include <utility>

namespace velmor::text {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The plain text of the paragraphs as the reader delivers them: every line
// break (a paragraph's end, a soft break, a CR or LF in the text) as CR LF; a
// table row is one line, its cells separated by tabs.
// A CR at the end of one piece may pair with an LF at the start of the next,
// so a CR waits for the character after it.
class PlainTextSink : public rtf::Sink
{
public:
    // `normalise`: a lone CR or LF in the text becomes CR LF too, as the
    // editor's plain-text save writes it; otherwise it stays as it is.
    PlainTextSink(const WholeInput& input, bool normalise) : input_(input), normalise_(normalise) {}

    void text(std::u16string_view text, const rtf::CharFormat&) override
    {
        separateCell();
        for (char16_t c : text) {
            if (c == rtf::LineSeparator)
                emit(u"\r\n");
            else if (normalise_)
                put(c);
            else
                buffer_ += c;
        }
        pieceDone();
    }
    void endParagraph(const rtf::ParagraphFormat& format) override
    {
        anyParagraph_ = true;
        separateCell();
        // In a table what follows decides: the cell's next paragraph, the
        // next cell or the row's end.
        if (format.tableRow != 0) {
            cellBreak_ = u"\r\n";
            return;
        }
        emit(u"\r\n");
        pieceDone();
    }
    void endCell() override { cellBreak_ = u"\t"; }
    void endRow(const rtf::TableRow&) override
    {
        cellBreak_ = {};
        emit(u"\r\n");
        pieceDone();
    }
    // What lies well behind the reader is not read again.
    void progress(std::size_t bytesRead) override
    {
        if (bytesRead > ProgressStep)
            input_.release(0, bytesRead - ProgressStep);
    }
    void finish()
    {
        settle();
        // A document without a paragraph still saves as one empty line.
        if (!anyParagraph_)
            emit(u"\r\n");
        pieceDone(true);
    }

protected:
    // Line-normalised text, in pieces; `last` after the final one.
    virtual void deliver(std::u16string_view text, bool last) = 0;

private:
    void put(char16_t c)
    {
        if (pendingCr_) {
            pendingCr_ = false;
            buffer_ += u"\r\n";
            if (c == u'\n')
                return;
        }
        if (c == u'\r')
            pendingCr_ = true;
        else if (c == u'\n')
            buffer_ += u"\r\n";
        else
            buffer_ += c;
    }
    void separateCell()
    {
        if (!cellBreak_.empty())
            emit(std::exchange(cellBreak_, {}));
    }
    void emit(std::u16string_view s)
    {
        settle();
        buffer_ += s;
    }
    // A CR waiting for an LF that did not come is a line break of its own.
    void settle()
    {
        if (pendingCr_)
            buffer_ += u"\r\n";
        pendingCr_ = false;
    }
    void pieceDone(bool last = false)
    {
        if (last || buffer_.size() >= FlushSize) {
            deliver(buffer_, last);
            buffer_.clear();
        }
    }

    static constexpr std::size_t FlushSize = std::size_t(1) << 18;
    const WholeInput& input_;
    bool normalise_;
    std::u16string buffer_;
    bool pendingCr_ = false;
    bool anyParagraph_ = false;
    // What goes before the next piece of a table, once it is known to come.
    std::u16string_view cellBreak_;
};

// Writes the text as it comes, in Windows-1251 while every character fits,
// into a temporary file, since the whole text decides the encoding before the
// first byte goes out. From the first character that does not fit on, the
// rest goes as UTF-8 into a second file; the first is then turned into UTF-8
// as it is copied out.
class SpooledWriter final : public PlainTextSink
{
public:
    explicit SpooledWriter(const WholeInput& input)
        : PlainTextSink(input, true), cp1251Spool_(temporaryFile()), utf8Spool_(temporaryFile())
    {
    }
    ~SpooledWriter() override
    {
        ::close(cp1251Spool_);
        ::close(utf8Spool_);
    }
    SpooledWriter(const SpooledWriter&) = delete;
    SpooledWriter& operator=(const SpooledWriter&) = delete;

    void copyTo(ByteSink& out)
    {
        if (!utf8_) {
            copy(cp1251Spool_, [&](std::string_view bytes) { out.write(bytes); });
            return;
        }
        out.write(Utf8Bom);
        copy(cp1251Spool_,
             [&](std::string_view bytes) { out.write(rtf::toUtf8(cp1251::decode(bytes))); });
        copy(utf8Spool_, [&](std::string_view bytes) { out.write(bytes); });
    }

private:
    void deliver(std::u16string_view text, bool last) override
    {
        if (!utf8_) {
            const auto misfit = std::find_if_not(text.begin(), text.end(), cp1251::contains);
            const std::size_t fits = std::size_t(misfit - text.begin());
            DescriptorSink(cp1251Spool_, Spool).write(cp1251::encode(text.substr(0, fits)));
            if (misfit == text.end())
                return;
            utf8_ = true;
            text.remove_prefix(fits);
        }
        // A surrogate pair cut between two pieces is joined before encoding.
        carried_ += text;
        std::size_t ready = carried_.size();
        if (!last && ready > 0 && carried_[ready - 1] >= 0xD800 && carried_[ready - 1] <= 0xDBFF)
            --ready;
        DescriptorSink(utf8Spool_, Spool)
            .write(rtf::toUtf8(std::u16string_view(carried_).substr(0, ready)));
        carried_.erase(0, ready);
    }

    template <typename Write> static void copy(int spool, Write&& write)
    {
        if (::lseek(spool, 0, SEEK_SET) != 0)
            throw ToolError("не удаётся прочитать временный файл: " + describeErrno(errno));
        DescriptorSource source(spool, Spool);
        std::string chunk(std::size_t(1) << 20, '\0');
        for (std::size_t n; (n = readFull(source, chunk)) > 0;)
            write(std::string_view(chunk.data(), n));
    }

    static constexpr const char* Spool = "временный файл";
    int cp1251Spool_;
    int utf8Spool_;
    bool utf8_ = false;
    std::u16string carried_;
};

// Writes in the encoding the user named, as the text comes.
class NamedEncodingWriter final : public PlainTextSink
{
public:
    NamedEncodingWriter(const WholeInput& input, ByteSink& out, Encoding output)
        : PlainTextSink(input, false), out_(out), output_(output), encoder_(makeEncoder(output))
    {
    }

private:
    void deliver(std::u16string_view text, bool last) override
    {
        // A surrogate pair cut between two pieces is joined before encoding.
        carried_ += text;
        std::size_t ready = carried_.size();
        if (!last && ready > 0 && carried_[ready - 1] >= 0xD800 && carried_[ready - 1] <= 0xDBFF)
            --ready;
        const std::u16string_view piece = std::u16string_view(carried_).substr(0, ready);
        // A lone surrogate has no UTF-8 form; rtf::toUtf8 writes U+FFFD for it,
        // where our encoder would pass it on as a raw byte.
        if (output_ == Encoding::Utf8) {
            out_.write(rtf::toUtf8(piece));
        } else {
            std::string bytes;
            encoder_->encode(piece, bytes);
            out_.write(bytes);
        }
        carried_.erase(0, ready);
    }

    ByteSink& out_;
    Encoding output_;
    std::unique_ptr<Encoder> encoder_;
    std::u16string carried_;
};

// A list item's number is text in plain text, as a word processor saves it;
// the numbers follow from lists the reader knows only at the end, so a
// document with lists is read whole first.
bool holdsLists(std::string_view rtf)
{
    return rtf.find("\\listtable") != rtf.npos || rtf.find("\\pn") != rtf.npos;
}

// Reads the RTF into `sink`; whether it ended inside an open group.
bool readInto(std::string_view rtf, PlainTextSink& sink)
{
    if (!holdsLists(rtf)) {
        const rtf::ReadStatus status = rtf::read(rtf, sink);
        sink.finish();
        return status.truncated;
    }
    const rtf::ReadResult read = rtf::readDocument(rtf);
    const std::vector<std::u16string> labels = rtf::listLabels(read.document);
    for (std::size_t i = 0; i < read.document.paragraphs.size(); ++i) {
        const rtf::Paragraph& paragraph = read.document.paragraphs[i];
        if (!labels[i].empty())
            sink.text(labels[i] + u'\t', rtf::CharFormat{});
        for (const rtf::Run& run : paragraph.runs)
            sink.text(run.text, run.format);
        sink.endParagraph(paragraph);
        if (paragraph.tableRow == 0)
            continue;
        const bool last = i + 1 == read.document.paragraphs.size();
        const rtf::Paragraph& next = read.document.paragraphs[last ? i : i + 1];
        const bool rowEnds = last || next.tableRow != paragraph.tableRow;
        if (rowEnds || next.tableCell != paragraph.tableCell)
            sink.endCell();
        if (rowEnds)
            sink.endRow(read.document.tableRows[std::size_t(paragraph.tableRow - 1)]);
    }
    sink.finish();
    return read.status.truncated;
}

} // namespace

bool runRtfToText(ByteSource& in, ByteSink& out, std::optional<Encoding> output)
{
    const WholeInput input(in);
    const std::string_view rtf = input.bytes();
    if (!rtf::looksLikeRtf(rtf))
        throw ToolError(rtf::errorMessage(rtf::Error::NotRtf));
    if (output) {
        NamedEncodingWriter writer(input, out, *output);
        return readInto(rtf, writer);
    }
    SpooledWriter writer(input);
    const bool truncated = readInto(rtf, writer);
    writer.copyTo(out);
    return truncated;
}

TextOfRtf rtfToText(std::string_view rtf, std::optional<Encoding> output)
{
    MemorySource in(rtf);
    MemorySink out;
    const bool truncated = runRtfToText(in, out, output);
    return {out.bytes(), truncated};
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
