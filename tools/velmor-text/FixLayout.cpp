#include "FixLayout.h"

#include "Codec.h"
#include "Encoding.h"
#include "LayoutFix.h"
#include "Speller.h"

#include <algorithm>

namespace velmor::text {
namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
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

    // A block of whole lines at a time: words are judged within their line,
    // and a block stays in the processor's cache where the whole text would
    // not.
    const std::string_view body = std::string_view(bytes).substr(detected.bomLength);
    const auto decoder = makeDecoder(detected.encoding);
    const auto encoder = makeEncoder(detected.encoding);
    constexpr std::size_t Block = std::size_t(1) << 18;
    std::u16string text;
    std::u16string lines;
    std::string encoded(bytes.substr(0, detected.bomLength));
    std::size_t at = 0;
    bool end = false;
    while (!end) {
        const std::size_t size = std::min(Block, body.size() - at);
        end = at + size == body.size();
        decoder->decode(body.substr(at, size), end, text);
        at += size;
        std::size_t cut = text.size();
        if (!end) {
            while (cut > 0 && !isLineBreak(text[cut - 1]))
                --cut;
            if (cut == 0)
                continue;
        }
        lines.assign(text, 0, cut);
        text.erase(0, cut);
        fixer.fixInPlace(lines);
        encoder->encode(lines, encoded);
        out.write(encoded);
        encoded.clear();
    }
}

} // namespace velmor::text
