#include "FixLayout.h"

#include "Codec.h"
#include "Encoding.h"
#include "LayoutFix.h"
#include "Speller.h"

#include <algorithm>

namespace velmor::text {

void fixLayoutCommand(ByteSource& in, ByteSink& out, std::ostream& errors)
{
    const std::string bytes = readAll(in);
    Detected detected = detectWhole(bytes);
    // Letters typed on the Latin side become Cyrillic: an all-ASCII input
    // gets the encoding the user's locale writes.
    if (detected.bomLength == 0 &&
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        detected.encoding = asciiOnlyEncoding();
    std::u16string text;
    makeDecoder(detected.encoding)
        ->decode(std::string_view(bytes).substr(detected.bomLength), true, text);

    // Made once and never destroyed: handing the Hunspell dictionaries back
    // entry by entry at exit costs a noticeable share of a large file's run,
    // and the system takes the memory back at once.
    static const spell::Speller& speller = *new spell::Speller;
    if (!speller.hasDictionary(layoutfix::Script::Cyrillic) ||
        !speller.hasDictionary(layoutfix::Script::Latin))
        errors << "velmor-text: нет словаря ru_RU или en_US (пакеты hunspell-ru, hunspell-en-us); "
                  "слова без словаря судятся только по сочетаниям букв\n";
    layoutfix::LayoutFixer fixer(speller);
    fixer.fixInPlace(text);

    std::string encoded(bytes.substr(0, detected.bomLength));
    makeEncoder(detected.encoding)->encode(text, encoded);
    out.write(encoded);
}

} // namespace velmor::text
