/*
 * Translates between encodings and the names users type, and works out which byte-order mark to
 * skip on input and which to write on output. One alias table serves both directions:
 * encodingNamed accepts any row, encodingName returns the first row of an encoding. namedInput
 * yields the Detected that outputByteOrderMark later needs, together with the same start of the
 * input.
 */
#include "EncodingChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace velmor::text {
namespace {

struct EncodingAlias
{
    std::string_view name;
    Encoding encoding;
};

// The first alias of each encoding is its usual name.
constexpr std::array<EncodingAlias, 15> Aliases = {{
    {"UTF-8", Encoding::Utf8},
    {"UTF8", Encoding::Utf8},
    {"UTF-16LE", Encoding::Utf16LittleEndian},
    {"UTF-16BE", Encoding::Utf16BigEndian},
    {"Windows-1251", Encoding::Windows1251},
    {"CP1251", Encoding::Windows1251},
    {"1251", Encoding::Windows1251},
    {"DOS-866", Encoding::Dos866},
    {"CP866", Encoding::Dos866},
    {"IBM866", Encoding::Dos866},
    {"866", Encoding::Dos866},
    {"KOI8-R", Encoding::Koi8R},
    {"KOI8R", Encoding::Koi8R},
    {"20866", Encoding::Koi8R},
    {"CP20866", Encoding::Koi8R},
}};

bool sameName(std::string_view a, std::string_view b)
{
    // Passing both ends makes names of different length unequal, so "UTF-16" does not match
    // "UTF-16LE".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // toupper is undefined for negative values, which a plain char above 0x7F can be.
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<Encoding> encodingNamed(std::string_view name)
{
    for (const EncodingAlias& alias : Aliases)
        if (sameName(alias.name, name))
            return alias.encoding;
    return std::nullopt;
}

std::string_view encodingName(Encoding encoding)
{
    for (const EncodingAlias& alias : Aliases)
        if (alias.encoding == encoding)
            return alias.name;
    return {};
}

std::string knownEncodingNames()
{
    std::string names;
    // Listed by hand to give one name per encoding; a new encoding has to be added here as well as
    // to the aliases.
    for (const Encoding encoding :
         {Encoding::Utf8, Encoding::Utf16LittleEndian, Encoding::Utf16BigEndian,
          Encoding::Windows1251, Encoding::Dos866, Encoding::Koi8R}) {
        if (!names.empty())
            names += ", ";
        names += encodingName(encoding);
    }
    return names;
}

std::string_view byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return "\xEF\xBB\xBF";
    case Encoding::Utf16LittleEndian:
        return "\xFF\xFE";
    case Encoding::Utf16BigEndian:
        return "\xFE\xFF";
    case Encoding::Windows1251:
    case Encoding::Dos866:
    case Encoding::Koi8R:
        break;
    }
    return {};
}

Detected namedInput(Encoding encoding, std::string_view start)
{
    const std::string_view bom = byteOrderMark(encoding);
    // Only the named encoding's mark counts: input named UTF-16LE that starts with EF BB BF gets
    // length 0, and those bytes are decoded as text.
    return {encoding, !bom.empty() && start.starts_with(bom) ? bom.size() : 0};
}

std::string outputByteOrderMark(const Detected& input, std::string_view inputStart, Encoding output)
{
    // Copied from the input, so an input without a mark stays without one.
    if (output == input.encoding)
        return std::string(inputStart.substr(0, input.bomLength));
    // From UTF-8 with a mark, UTF-16LE output starts with FF FE, while KOI8-R output starts with
    // nothing, since byteOrderMark is empty for it.
    return input.bomLength > 0 ? std::string(byteOrderMark(output)) : std::string();
}

} // namespace velmor::text
