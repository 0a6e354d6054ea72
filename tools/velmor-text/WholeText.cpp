#include "WholeText.h"

#include "Cipher.h"
#include "Codec.h"
#include "Encoding.h"
#include "Errors.h"
#include "Mirror.h"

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

void runWholeText(const Command& command, ByteSource& in, ByteSink& out,
                  const EncodingChoice& choice)
{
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
    case CommandKind::Mirror:
        result = mirrorDocument(text);
        break;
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
