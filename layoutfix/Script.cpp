#include "Script.h"

#include "Keyboard.h"

#include <array>

namespace velmor::layoutfix {
namespace {

// The keyboard tables of the layout commands leave out the key left of 1,
// which is a letter in Russian and punctuation in English.
struct KeyTables
{
    KeyTables()
    {
        for (std::size_t u = 0; u < toCyrillic.size(); ++u)
            toCyrillic[u] = toLatin[u] = char16_t(u);
        const auto add = [this](char16_t latin, char16_t cyrillic) {
            toCyrillic[latin] = cyrillic;
            toLatin[cyrillic] = latin;
        };
        for (std::size_t i = 0; i < convert::KeyboardEn.size(); ++i)
            add(convert::KeyboardEn[i], convert::KeyboardRu[i]);
        add(u'`', u'ё');
        add(u'~', u'Ё');
    }
    std::array<char16_t, 0x10000> toCyrillic;
    std::array<char16_t, 0x10000> toLatin;
};

const KeyTables& keys()
{
    static const KeyTables tables;
    return tables;
}

} // namespace

char16_t keyToCyrillic(char16_t c)
{
    return keys().toCyrillic[c];
}

char16_t keyToLatin(char16_t c)
{
    return keys().toLatin[c];
}

std::u16string toScript(Script target, std::u16string_view text)
{
    const auto& table = target == Script::Cyrillic ? keys().toCyrillic : keys().toLatin;
    std::u16string out(text);
    for (char16_t& c : out)
        c = table[c];
    return out;
}

} // namespace velmor::layoutfix
