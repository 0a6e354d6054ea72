#include "Streaming.h"

#include "CodePage.h"
#include "Codec.h"
#include "Encoding.h"

#include <memory>
#include <string>
#include <vector>

namespace velmor::text {
namespace {

std::uint8_t sameByte(std::uint8_t byte)
{
    return byte;
}

std::unique_ptr<Encoder> encoderFor(UnicodeOutput output, Encoding encoding)
{
    switch (output) {
    case UnicodeOutput::SameEncoding:
        break;
    case UnicodeOutput::Dos866Bytes:
        return makeByteEncoder(convert::ansiToAscii, "DOS-866");
    case UnicodeOutput::Windows1251Bytes:
        return makeByteEncoder(sameByte, "Windows-1251");
    }
    return makeEncoder(encoding);
}

// Whether an encoding writes ASCII characters as their ASCII bytes.
bool keepsAsciiBytes(Encoding encoding)
{
    return encoding != Encoding::Utf16LittleEndian && encoding != Encoding::Utf16BigEndian;
}

class StreamRun
{
public:
    StreamRun(const Command& command, ByteSource& in, ByteSink& out, std::size_t chunkSize,
              const EncodingChoice& choice)
        : command_(command), in_(in), out_(out), chunkSize_(chunkSize), choice_(choice),
          step_(command.step())
    {
    }

    void run()
    {
        fill(chunkSize_);
        Detected detected = choice_.input ? namedInput(*choice_.input, pending_) : decide();
        // The code-page commands move the bytes of one Cyrillic code page to
        // another: whatever single-byte page the input looks like, unless the
        // user named it, its bytes are what they move.
        const bool singleByte =
            detected.encoding == Encoding::Dos866 || detected.encoding == Encoding::Koi8R;
        if (!choice_.input && singleByte && command_.unicodeOutput != UnicodeOutput::SameEncoding)
            detected.encoding = Encoding::Windows1251;
        const Encoding output = choice_.output.value_or(detected.encoding);
        // The code-page commands' byte rules read the bytes as the code page
        // they convert from, which a named input encoding overrules.
        const bool bytesWork =
            command_.unicodeOutput == UnicodeOutput::SameEncoding
                ? output == detected.encoding &&
                      (detected.encoding == Encoding::Windows1251 ||
                       (detected.encoding == Encoding::Utf8 && step_->asciiOnly()))
                : !choice_.input && detected.encoding == Encoding::Windows1251;
        if (bytesWork)
            convertBytes();
        else
            convertUnits(detected, output);
    }

private:
    // Reads until `pending_` holds `size` bytes or the input ends.
    void fill(std::size_t size)
    {
        if (!atEnd_ && pending_.size() < size)
            atEnd_ = !readMore(in_, pending_, size - pending_.size());
    }

    // Judges the encoding from the start of the input. While the input is all
    // ASCII, a command that keeps ASCII writes it out and the judgement waits.
    // One that makes non-ASCII of ASCII must know the encoding before it
    // writes: a file is read ahead to its first non-ASCII byte and then again
    // from the start; a pipe cannot be, and its first window decides.
    Detected decide()
    {
        if (const auto bom = trustedBom(pending_, atEnd_, chunkSize_))
            return *bom;
        // ASCII bytes pass through before the encoding is known only when the
        // output writes them as they are.
        const bool asciiPasses =
            command_.keepsAscii && (!choice_.output || keepsAsciiBytes(*choice_.output));
        const bool readAhead = !asciiPasses && in_.canRewind();
        bool skipped = false;
        for (;;) {
            const Judgement judgement = judgeContent(pending_, atEnd_, chunkSize_);
            switch (judgement.verdict) {
            case Verdict::Decided:
                if (skipped)
                    restart();
                return {judgement.encoding, 0};
            case Verdict::NeedMore:
                fill(judgement.needed);
                break;
            case Verdict::AsciiSoFar:
                if (asciiPasses)
                    writeBytes(pending_);
                else if (readAhead)
                    skipped = true;
                else
                    return {asciiOnlyEncoding(), 0};
                pending_.clear();
                fill(chunkSize_);
                break;
            }
        }
    }

    void restart()
    {
        in_.rewind();
        pending_.clear();
        atEnd_ = false;
        fill(chunkSize_);
    }

    void writeBytes(std::span<char> text)
    {
        const std::size_t length = step_->bytes(text);
        out_.write(std::string_view(text.data(), length));
    }

    void convertBytes()
    {
        writeBytes(pending_);
        if (atEnd_)
            return;
        forEachChunk([&](std::span<char> chunk) { writeBytes(chunk); });
    }

    // Reads the rest of the input chunk by chunk. A short chunk is the last:
    // reading on after the end would wait for a second end on a terminal.
    template <typename Use> void forEachChunk(Use use)
    {
        std::vector<char> chunk(chunkSize_);
        std::size_t n = chunkSize_;
        while (n == chunkSize_) {
            n = readFull(in_, chunk);
            use(std::span<char>(chunk).first(n));
        }
        atEnd_ = true;
    }

    void convertUnits(const Detected& detected, Encoding output)
    {
        const auto decoder = makeDecoder(detected.encoding);
        const auto encoder = encoderFor(command_.unicodeOutput, output);
        if (command_.unicodeOutput == UnicodeOutput::SameEncoding)
            out_.write(outputByteOrderMark(detected, pending_, output));

        std::u16string units;
        std::string encoded;
        const auto convert = [&](std::string_view bytes, bool end) {
            units.clear();
            encoded.clear();
            decoder->decode(bytes, end, units);
            const std::size_t length = step_->units(units);
            encoder->encode(std::u16string_view(units).substr(0, length), encoded);
            out_.write(encoded);
        };
        convert(std::string_view(pending_).substr(detected.bomLength), false);
        if (!atEnd_)
            forEachChunk([&](std::span<char> chunk) {
                convert(std::string_view(chunk.data(), chunk.size()), false);
            });
        convert({}, true);
    }

    const Command& command_;
    ByteSource& in_;
    ByteSink& out_;
    std::size_t chunkSize_;
    EncodingChoice choice_;
    std::unique_ptr<TextStep> step_;
    std::string pending_;
    bool atEnd_ = false;
};

} // namespace

void streamCommand(const Command& command, ByteSource& in, ByteSink& out, std::size_t chunkSize,
                   const EncodingChoice& choice)
{
    StreamRun(command, in, out, chunkSize, choice).run();
}

} // namespace velmor::text
