/*
 * Converts between the instruction text of a hyperlink field and a single target string, in which
 * `#` joins the address and the place within it. Reading first splits the instruction into words
 * and then interprets them in order; writing goes the other way and chooses its form by where the
 * `#` stands.
 */
#include "Fields.h"

#include <vector>

namespace velmor::rtf {

namespace {

bool isSpace(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\u00A0';
}

char16_t upper(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - u'a' + u'A') : ch;
}

struct Argument
{
    std::u16string text;
    bool isSwitch = false;
};

// The words of an instruction: quoted strings whole, `\x` switches apart.
std::vector<Argument> arguments(std::u16string_view instruction)
{
    std::vector<Argument> words;
    std::size_t pos = 0;
    while (pos < instruction.size()) {
        if (isSpace(instruction[pos])) {
            ++pos;
            continue;
        }
        Argument word;
        if (instruction[pos] == u'"') {
            const std::size_t end = instruction.find(u'"', pos + 1);
            // Without a closing quote the word takes the rest of the text. `pos` then becomes size
            // + 1, which still ends the loop.
            const std::size_t stop = end == instruction.npos ? instruction.size() : end;
            word.text = instruction.substr(pos + 1, stop - pos - 1);
            pos = stop + 1;
        } else {
            // Only an unquoted word can be a switch. A quote also ends such a word, so `\l"top"`
            // gives two words.
            word.isSwitch = instruction[pos] == u'\\';
            const std::size_t start = pos;
            while (pos < instruction.size() && !isSpace(instruction[pos]) &&
                   instruction[pos] != u'"')
                ++pos;
            word.text = instruction.substr(start, pos - start);
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::optional<std::u16string> hyperlinkTarget(std::u16string_view instruction)
{
    const std::vector<Argument> words = arguments(instruction);
    if (words.empty() || words[0].isSwitch || words[0].text.size() != 9)
        return std::nullopt;
    for (std::size_t i = 0; i < 9; ++i) {
        if (upper(words[0].text[i]) != u"HYPERLINK"[i])
            return std::nullopt;
    }
    std::u16string address;
    std::u16string place;
    bool haveAddress = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!words[i].isSwitch) {
            // The first plain word is the address and later ones are ignored. The flag records
            // this rather than the text, so an empty quoted address counts too.
            if (!haveAddress)
                address = words[i].text;
            haveAddress = true;
            continue;
        }
        // \l, \o and \t take an argument; \m, \n and \h do not.
        const char16_t name = words[i].text.size() > 1 ? words[i].text[1] : u'\0';
        if ((name == u'l' || name == u'o' || name == u't') && i + 1 < words.size() &&
            !words[i + 1].isSwitch) {
            if (name == u'l')
                place = words[i + 1].text;
            // Steps over the argument, so that the quoted word in `\o "tip"` is not taken for the
            // address.
            ++i;
        }
    }
    // `HYPERLINK "a.htm" \l "top"` gives a.htm#top; without the address it gives #top.
    if (!place.empty())
        address += u'#' + place;
    if (address.empty())
        return std::nullopt;
    return address;
}

std::u16string hyperlinkInstruction(std::u16string_view target)
{
    const std::size_t hash = target.find(u'#');
    std::u16string instruction = u"HYPERLINK ";
    // A target of `#top` has no address, so it becomes `\l "top"`. One like a.htm#top stays whole
    // inside the quotes and is read back as the address.
    if (hash == 0)
        return instruction + u"\\l \"" + std::u16string(target.substr(1)) + u'"';
    instruction += u'"';
    instruction += target;
    instruction += u'"';
    return instruction;
}

} // namespace velmor::rtf
