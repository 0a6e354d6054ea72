#pragma once
// The Tavelon cipher: every character of the whole text shifted by one constant,
// a marker line in front.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::convert {

// Added to a byte on encryption, modulo 256 (that is, 2 is subtracted).
//
// Why 254: an encrypted document goes through the editor as text, and the
// editor turns a lone CR or LF into a whole line break, so no byte of ordinary
// text (printable characters, tab, CR, LF) may land on CR or LF, and an
// encrypted document is encrypted again like any other. Of all shifts whose
// fixed byte is no ordinary character, only 250, 251, 252 and 254 keep every
// ordinary byte off CR and LF through three encryptions in a row; 254 holds
// through nine. In one encryption only the control characters 0x0C and 0x0F
// land there.
inline constexpr std::uint8_t CipherShift = 254;

// The byte that the shift would turn into a zero, which encryption must never
// write (0x02). The plain byte that the shift turns into it is 0x04, a control
// character that no typed or loaded text holds.
inline constexpr std::uint8_t CipherFixedByte = std::uint8_t(256 - CipherShift);

// The first line of an encrypted document, followed by CR LF.
inline constexpr std::u16string_view CipherMarker = u"S$$SDF";

// Leaving the fixed byte as it is would make it and 0x04 both encrypt to it, so
// one of them could never come back, and every further encryption of an
// encrypted text would lose one more byte. Instead
// the fixed byte takes the place that the shift gives NUL, and NUL, which no
// text holds, stays NUL: encryption is then a permutation of the bytes that
// writes no zero, and decryption is its exact inverse however often a text
// was encrypted. On every byte a document holds it is the plain shift.
constexpr std::uint8_t encryptByte(std::uint8_t b)
{
    if (b == 0)
        return 0;
    if (b == CipherFixedByte)
        return CipherShift;
    return std::uint8_t(b + CipherShift);
}

constexpr std::uint8_t decryptByte(std::uint8_t b)
{
    if (b == 0)
        return 0;
    if (b == CipherShift)
        return CipherFixedByte;
    return std::uint8_t(b - CipherShift);
}

// The shift alone, per character as its Windows-1251 byte; characters outside
// Windows-1251 pass unchanged. The length never changes.
std::u16string encryptText(std::u16string_view plain);
std::u16string decryptText(std::u16string_view shifted);

struct CipherResult
{
    std::u16string text;
    // The number the editor reports as "Зашифровано символов: N": the length
    // of the text that was shifted, each CR LF counting two, the marker line
    // not counted.
    std::size_t count = 0;
};

// The marker line, CR LF, then the shifted text. A document already encrypted
// is encrypted again, its old marker line shifted with the rest.
CipherResult encrypt(std::u16string_view text);

// The length of the first line and its line break when that line is the
// marker without regard to case, else 0. The break is CR LF, or a lone CR or
// LF; a marker line without a break is the whole text.
std::size_t markerLineLength(std::u16string_view text);

// The text after the marker line, shifted back; nothing when the first line is
// not the marker, which the editor reports as a document that is not encrypted.
std::optional<CipherResult> decrypt(std::u16string_view text);

// The shift in place, over bytes or over UTF-16.
namespace inplace {
void encryptText(std::span<char> text);
void decryptText(std::span<char> text);
void encryptText(std::span<char16_t> text);
void decryptText(std::span<char16_t> text);
} // namespace inplace

} // namespace velmor::convert
