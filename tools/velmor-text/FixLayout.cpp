#include "FixLayout.h"

#include "Codec.h"
#include "Encoding.h"
#include "LayoutFix.h"
#include "Speller.h"

#include <algorithm>
#include <vector>

namespace velmor::text {
namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// Appends `text`, decoded from `bytes`, with `fixes` made: each line
// holding one encoded, each other line as its bytes.
void writeFixedLines(std::string_view bytes, std::u16string_view text,
                     const std::vector<layoutfix::WordFix>& fixes, Encoder& encoder,
                     std::string& out)
{
    auto fix = fixes.begin();
    std::size_t line = 0;
    std::size_t byteLine = 0;
    while (line < text.size()) {
        const std::size_t feed = text.find(u'\n', line);
        const std::size_t lineEnd = feed == std::u16string_view::npos ? text.size() : feed + 1;
        const std::size_t byteFeed = bytes.find('\n', byteLine);
        const std::size_t byteEnd =
            byteFeed == std::string_view::npos ? bytes.size() : byteFeed + 1;
        if (fix != fixes.end() && fix->start < lineEnd) {
            std::u16string fixed(text.substr(line, lineEnd - line));
            for (; fix != fixes.end() && fix->start < lineEnd; ++fix)
                fixed.replace(fix->start - line, fix->replacement.size(), fix->replacement);
            encoder.encode(fixed, out);
        } else {
            out.append(bytes.substr(byteLine, byteEnd - byteLine));
        }
        line = lineEnd;
        byteLine = byteEnd;
    }
}

} // namespace

void fixLayoutCommand(ByteSource& in, ByteSink& out, std::ostream& errors)
{
    const std::string bytes = readAll(in);
    Detected detected = detectWhole(bytes);
    // Letters typed on the Latin side become Cyrillic: an all-ASCII input
    // gets the encoding the user's locale writes.
    if (detected.bomLength == 0 &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        detected.encoding = asciiOnlyEncoding();

    // Made once and never destroyed: handing the Hunspell dictionaries back
    // entry by entry at exit costs a noticeable share of a large file's run,
    // and the system takes the memory back at once.
    static const spell::Speller& speller = *new spell::Speller;
    if (!speller.hasDictionary(layoutfix::Script::Cyrillic) ||
        !speller.hasDictionary(layoutfix::Script::Latin))
        errors << "velmor-text: нет словаря ru_RU или en_US (пакеты hunspell-ru, hunspell-en-us); "
                  "слова без словаря судятся только по сочетаниям букв\n";
    layoutfix::LayoutFixer fixer(speller);

    const std::string_view body = std::string_view(bytes).substr(detected.bomLength);
    const auto decoder = makeDecoder(detected.encoding);
    const auto encoder = makeEncoder(detected.encoding);
    std::string encoded(bytes.substr(0, detected.bomLength));
    // A block of whole lines at a time: words are judged within their line,
    // and a block stays in the processor's cache where the whole text would
    // not. In the encodings of single bytes and UTF-8 a line ends in byte
    // 0x0A and nothing else, and a line without a fix goes out as the bytes
    // it came in; UTF-16 is decoded and encoded whole.
    const bool lineBytes = detected.encoding != Encoding::Utf16LittleEndian &&
                           detected.encoding != Encoding::Utf16BigEndian;
    constexpr std::size_t Block = std::size_t(1) << 18;
    std::u16string text;
    std::size_t at = 0;
    bool end = false;
    while (!end) {
        std::size_t size = std::min(Block, body.size() - at);
        if (lineBytes && at + size < body.size()) {
            const std::size_t feed = body.rfind('\n', at + size - 1);
            const std::size_t next =
                feed != std::string_view::npos && feed >= at ? feed : body.find('\n', at + size);
            size = (next == std::string_view::npos ? body.size() : next + 1) - at;
        }
        end = at + size == body.size();
        const std::string_view chunk = body.substr(at, size);
        at += size;
        decoder->decode(chunk, end, text);
        if (lineBytes) {
            writeFixedLines(chunk, text, fixer.find(text), *encoder, encoded);
            text.clear();
        } else {
            std::size_t cut = text.size();
            while (!end && cut > 0 && !isLineBreak(text[cut - 1]))
                --cut;
            std::u16string lines = text.substr(0, cut);
            text.erase(0, cut);
            fixer.fixInPlace(lines);
            encoder->encode(lines, encoded);
        }
        out.write(encoded);
        encoded.clear();
    }
}

} // namespace velmor::text
