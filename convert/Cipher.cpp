/*
 * Converts text with a pair of byte rules, turned into tables for UTF-16 and applied directly to
 * byte spans. The encrypt function writes a readable marker line ahead of the converted text;
 * decrypt demands that line, drops it and converts the rest. The count in both results leaves the
 * marker line out.
 */
#include "Cipher.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

constexpr ByteMap EncryptBytes = ruleMap(encryptByte);
constexpr ByteMap DecryptBytes = ruleMap(decryptByte);
using Encrypt = CharConversion<EncryptBytes>;
using Decrypt = CharConversion<DecryptBytes>;

constexpr bool isLineBreak(char16_t ch)
{
    return ch == u'\r' || ch == u'\n';
}

constexpr char16_t asciiUpper(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - u'a' + u'A') : ch;
}

} // namespace

std::u16string encryptText(std::u16string_view plain)
{
    return Encrypt::copy(plain);
}
std::u16string decryptText(std::u16string_view shifted)
{
    return Decrypt::copy(shifted);
}

CipherResult encrypt(std::u16string_view text)
{
    CipherResult result;
    result.text.reserve(CipherMarker.size() + 2 + text.size());
    result.text.append(CipherMarker);
    result.text.append(u"\r\n");
    result.text.append(Encrypt::copy(text));
    result.count = text.size();
    return result;
}

// Length of the marker line with its break, or 0 if the first line is not the marker: CR LF adds
// 2, a lone CR or LF adds 1, the end of the text nothing.
std::size_t markerLineLength(std::u16string_view text)
{
    std::size_t lineEnd = 0;
    while (lineEnd < text.size() && !isLineBreak(text[lineEnd]))
        ++lineEnd;
    if (lineEnd != CipherMarker.size())
        return 0;
    // Only the text is raised to capitals, so CipherMarker itself must contain no small Latin
    // letters.
    for (std::size_t i = 0; i < lineEnd; ++i)
        if (asciiUpper(text[i]) != CipherMarker[i])
            return 0;
    if (lineEnd == text.size())
        return lineEnd;
    if (text[lineEnd] == u'\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == u'\n')
        return lineEnd + 2;
    return lineEnd + 1;
}

std::optional<CipherResult> decrypt(std::u16string_view text)
{
    const std::size_t marker = markerLineLength(text);
    if (marker == 0)
        return std::nullopt;
    // A marker with nothing after it yields an empty text and count 0, not nullopt.
    const std::u16string_view shifted = text.substr(marker);
    return CipherResult{Decrypt::copy(shifted), shifted.size()};
}

namespace inplace {

void encryptText(std::span<char> text)
{
    applyRule<encryptByte>(text);
}

void decryptText(std::span<char> text)
{
    applyRule<decryptByte>(text);
}

void encryptText(std::span<char16_t> text)
{
    Encrypt::inPlace(text);
}
void decryptText(std::span<char16_t> text)
{
    Decrypt::inPlace(text);
}

} // namespace inplace
} // namespace velmor::convert
