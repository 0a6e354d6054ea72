#include "WholeText.h"

#include "Cipher.h"
#include "Codec.h"
#include "Encoding.h"
#include "Errors.h"
#include "Mirror.h"
#include "WholeInput.h"

#include <memory>
#include <stdexcept>

namespace velmor::text {

std::u16string mirrorDocument(std::u16string_view text)
{
    std::u16string mirrored = convert::mirror(text).text;
    // Line-break pairs cannot overlap, so one pass from the left finds them all.
    for (std::size_t i = 0; i + 1 < mirrored.size(); ++i) {
        if (mirrored[i] == u'\n' && mirrored[i + 1] == u'\r') {
            mirrored[i] = u'\r';
            mirrored[i + 1] = u'\n';
            ++i;
        }
    }
    return mirrored;
}

std::u16string encryptDocument(std::u16string_view text)
{
    return convert::encrypt(text).text;
}

namespace {

// The length of the line break that ends `text`: CR LF, a lone LF or a lone CR.
std::size_t finalLineBreak(std::u16string_view text)
{
    if (text.ends_with(u"\r\n"))
        return 2;
    return text.ends_with(u'\n') || text.ends_with(u'\r') ? 1 : 0;
}

} // namespace

std::optional<std::u16string> decryptDocument(std::u16string_view text)
{
    const std::size_t marker = convert::markerLineLength(text);
    if (marker == 0)
        return std::nullopt;
    // Encryption puts no CR or LF at the end of ordinary text (they would
    // come from the control characters 0x0F and 0x0C), so one that is there
    // was added after it.
    std::u16string_view shifted = text.substr(marker);
    const std::u16string_view lineBreak = shifted.substr(shifted.size() - finalLineBreak(shifted));
    shifted.remove_suffix(lineBreak.size());
    return convert::decryptText(shifted) + std::u16string(lineBreak);
}

namespace {

// Where a chunk that would start at `at` starts instead, so that no character
// (a UTF-8 sequence, a UTF-16 unit or surrogate pair) is cut in two.
std::size_t characterStart(std::string_view text, std::size_t at, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1251:
    case Encoding::Dos866:
    case Encoding::Koi8R:
        return at;
    case Encoding::Utf8:
        for (int i = 0; i < 3 && at < text.size() && (std::uint8_t(text[at]) & 0xC0) == 0x80; ++i)
            ++at;
        return at;
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian: {
        at &= ~std::size_t(1);
        const bool little = encoding == Encoding::Utf16LittleEndian;
        auto unit = [&](std::size_t i) {
            const auto lo = std::uint8_t(text[i + (little ? 0 : 1)]);
            const auto hi = std::uint8_t(text[i + (little ? 1 : 0)]);
            return char16_t(hi << 8 | lo);
        };
        if (at >= 2 && at + 1 < text.size() && unit(at) >= 0xDC00 && unit(at) <= 0xDFFF &&
            unit(at - 2) >= 0xD800 && unit(at - 2) <= 0xDBFF)
            at += 2;
        return at;
    }
    }
    return at;
}

// The mirror of a text of any length, written chunk by chunk from its end:
// the reversed chunks joined are the reversed text. A line break reversed
// into LF CR is put back in order, also where a chunk's last LF meets the
// next chunk's CR.
void mirrorInChunks(const WholeInput& input, ByteSink& out, const EncodingChoice& choice)
{
    constexpr std::size_t Chunk = std::size_t(1) << 20;
    const std::string_view bytes = input.bytes();
    const Detected detected = choice.input ? namedInput(*choice.input, bytes) : detectWhole(bytes);
    const Encoding output = choice.output.value_or(detected.encoding);
    out.write(outputByteOrderMark(detected, bytes, output));
    input.release(0, bytes.size());
    const std::string_view text = bytes.substr(detected.bomLength);
    const std::unique_ptr<Encoder> encoder = makeEncoder(output);
    std::u16string units;
    std::string encoded;
    bool pendingLf = false;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start =
            end > Chunk ? characterStart(text, end - Chunk, detected.encoding) : 0;
        units.clear();
        makeDecoder(detected.encoding)->decode(text.substr(start, end - start), true, units);
        std::u16string mirrored = convert::mirror(units).text;
        if (pendingLf)
            mirrored.insert(mirrored.begin(), u'\n');
        std::size_t i = 0;
        for (; i + 1 < mirrored.size(); ++i) {
            if (mirrored[i] == u'\n' && mirrored[i + 1] == u'\r') {
                mirrored[i] = u'\r';
                mirrored[i + 1] = u'\n';
                ++i;
            }
        }
        pendingLf = i + 1 == mirrored.size() && mirrored[i] == u'\n';
        if (pendingLf)
            mirrored.pop_back();
        encoded.clear();
        encoder->encode(mirrored, encoded);
        out.write(encoded);
        input.release(detected.bomLength + start, detected.bomLength + end);
        end = start;
    }
    if (pendingLf) {
        encoded.clear();
        encoder->encode(u"\n", encoded);
        out.write(encoded);
    }
}

} // namespace

void runWholeText(const Command& command, ByteSource& in, ByteSink& out,
                  const EncodingChoice& choice)
{
    if (command.kind == CommandKind::Mirror) {
        const WholeInput input(in);
        mirrorInChunks(input, out, choice);
        return;
    }
    const std::string bytes = readAll(in);
    Detected detected = choice.input ? namedInput(*choice.input, bytes) : detectWhole(bytes);
    // The cipher is a shift of Windows-1251 bytes: read so, any single-byte
    // file comes back byte for byte, which another code page's letters,
    // shifted into characters it lacks, could not.
    const bool cipher =
        command.kind == CommandKind::Encrypt || command.kind == CommandKind::Decrypt;
    if (!choice.input && cipher &&
        (detected.encoding == Encoding::Dos866 || detected.encoding == Encoding::Koi8R))
        detected.encoding = Encoding::Windows1251;
    std::u16string text;
    makeDecoder(detected.encoding)
        ->decode(std::string_view(bytes).substr(detected.bomLength), true, text);

    std::u16string result;
    switch (command.kind) {
    case CommandKind::Encrypt:
        result = encryptDocument(text);
        break;
    case CommandKind::Decrypt: {
        auto plain = decryptDocument(text);
        if (!plain)
            throw ToolError("Этот файл не зашифрован по системе Tavelon");
        result = std::move(*plain);
        break;
    }
    default:
        throw std::logic_error("not a whole-text command");
    }
    const Encoding output = choice.output.value_or(detected.encoding);
    std::string encoded = outputByteOrderMark(detected, bytes, output);
    makeEncoder(output)->encode(result, encoded);
    out.write(encoded);
}

} // namespace velmor::text
