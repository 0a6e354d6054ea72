/*
 * Works out the encoding of plain-text bytes, trying strict tests before a statistical one.
 * detectEncoding first accepts a byte-order mark if the bytes after it decode cleanly, then
 * settles pure ASCII, and hands the rest to detectContent. That function tests for UTF-8 with a
 * hand-written sequence reader and turns to uchardet when the bytes fail the test or pass it
 * without a two-byte character. Nothing is kept between calls; for a window of a longer input,
 * cutOffIsValid is passed down to the validators.
 */
#include "EncodingDetection.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace velmor::rtf {
namespace {

// uchardet's answer settles on far fewer bytes; a 10 MB file must not wait
// for a statistical model to read all of it.
constexpr std::size_t SampleLimit = 256 * 1024;

bool isAscii(char c)
{
    return std::uint8_t(c) < 0x80;
}

// The defaults are the failure result, so `return {}` means Invalid. For CutOff, `length` counts
// the bytes that were present.
struct Utf8Sequence
{
    enum Status { Valid, Invalid, CutOff } status = Invalid;
    std::size_t length = 1;
};

// Reads one multi-byte sequence at the start of `bytes`, which must not be empty. ASCII, 80 to C1
// and F5 to FF are rejected as leads. Bytes are checked in order, so a wrong one gives Invalid
// before the end is reached: E2 41 is Invalid, E2 82 is CutOff.
Utf8Sequence readSequence(std::string_view bytes)
{
    const auto lead = std::uint8_t(bytes[0]);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= bytes.size())
            return {Utf8Sequence::CutOff, k};
        const auto next = std::uint8_t(bytes[k]);
        // Only the second byte has a range that depends on the lead: after E0 it must be A0 to BF,
        // so E0 80 80 fails here.
        const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits)
            return {};
    }
    return {Utf8Sequence::Valid, length};
}

// Valid UTF-8 that holds no two-byte character: nothing a Cyrillic or Latin
// text in UTF-8 could do without.
bool withoutTwoByteCharacters(std::string_view bytes)
{
    // In valid UTF-8 the values C2 to DF occur only as lead bytes, since continuation bytes stop
    // at BF, so no sequences need parsing. Validity must have been checked first.
    for (const char c : bytes) {
        const auto b = std::uint8_t(c);
        if (b >= 0xC2 && b <= 0xDF)
            return false;
    }
    return true;
}

// Ignores ASCII case, and the marker must fill the first line: a line break or the end of the
// input has to follow it.
bool startsWithCipherMarker(std::string_view bytes)
{
    constexpr std::string_view Marker = "S$$SDF";
    if (bytes.size() < Marker.size())
        return false;
    for (std::size_t i = 0; i < Marker.size(); ++i) {
        const char c = bytes[i];
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (upper != Marker[i])
            return false;
    }
    return bytes.size() == Marker.size() || bytes[Marker.size()] == '\r' ||
           bytes[Marker.size()] == '\n';
}

// The Cyrillic code page uchardet takes `bytes` for, if it names one of ours.
std::optional<TextEncoding> cyrillicCodePage(std::string_view bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector)
        return std::nullopt;
    bytes = bytes.substr(0, SampleLimit);
    if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    // uchardet has to be told that the data has ended before it is asked for the charset. The name
    // belongs to the detector, which must outlive the comparisons below.
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    if (!name)
        return std::nullopt;
    if (std::strcmp(name, "WINDOWS-1251") == 0)
        return TextEncoding::Windows1251;
    if (std::strcmp(name, "IBM866") == 0)
        return TextEncoding::Dos866;
    if (std::strcmp(name, "KOI8-R") == 0)
        return TextEncoding::Koi8R;
    return std::nullopt;
}

bool cleanUtf16(std::string_view bytes, bool bigEndian, bool cutOffIsValid)
{
    if (bytes.size() % 2 != 0 && !cutOffIsValid)
        return false;
    bool highPending = false;
    bool lowUnit = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = std::uint8_t(bytes[i]);
        const auto second = std::uint8_t(bytes[i + 1]);
        const char16_t unit =
            bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // One comparison catches both errors: a high surrogate with no low one after it, and a low
        // one with no high before it. For D83D DE00 the flags are false and false, then true and
        // true, so the pair passes.
        if (highPending != low)
            return false;
        highPending = high;
        // Private use and noncharacters are what single-byte text read as
        // UTF-16 turns into, never what a text file holds.
        if ((unit >= 0xE000 && unit <= 0xF8FF) || unit == 0xFFFE || unit == 0xFFFF)
            return false;
        // A text of Cyrillic or Latin letters has characters below U+0800 (its
        // letters, spaces, line breaks); bytes of Windows-1251 letters paired up
        // never make one.
        lowUnit = lowUnit || unit < 0x0800;
    }
    if (highPending && !cutOffIsValid)
        return false;
    // An empty rest has no unit to judge, so a file holding just a byte-order mark passes.
    return lowUnit || bytes.size() < 2;
}

} // namespace

std::optional<DetectedEncoding> findByteOrderMark(std::string_view start)
{
    if (start.starts_with("\xEF\xBB\xBF"))
        return DetectedEncoding{TextEncoding::Utf8, 3};
    if (start.starts_with("\xFF\xFE"))
        return DetectedEncoding{TextEncoding::Utf16LittleEndian, 2};
    if (start.starts_with("\xFE\xFF"))
        return DetectedEncoding{TextEncoding::Utf16BigEndian, 2};
    return std::nullopt;
}

bool isValidUtf8(std::string_view bytes, bool cutOffIsValid)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (isAscii(bytes[i])) {
            ++i;
            continue;
        }
        const Utf8Sequence sequence = readSequence(bytes.substr(i));
        if (sequence.status == Utf8Sequence::CutOff)
            return cutOffIsValid;
        if (sequence.status == Utf8Sequence::Invalid)
            return false;
        i += sequence.length;
    }
    return true;
}

bool decodesCleanly(std::string_view rest, TextEncoding encoding, bool cutOffIsValid)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return isValidUtf8(rest, cutOffIsValid);
    case TextEncoding::Utf16LittleEndian:
        return cleanUtf16(rest, false, cutOffIsValid);
    case TextEncoding::Utf16BigEndian:
        return cleanUtf16(rest, true, cutOffIsValid);
    default:
        return true;
    }
}

TextEncoding detectContent(std::string_view bytes, bool cutOffIsValid)
{
    if (isValidUtf8(bytes, cutOffIsValid)) {
        if (!withoutTwoByteCharacters(bytes))
            return TextEncoding::Utf8;
        return cyrillicCodePage(bytes).value_or(TextEncoding::Utf8);
    }
    if (startsWithCipherMarker(bytes))
        return TextEncoding::Windows1251;
    return cyrillicCodePage(bytes).value_or(TextEncoding::Windows1251);
}

DetectedEncoding detectEncoding(std::string_view bytes)
{
    // A mark that fails the test is not stripped: the later steps see its bytes as text and report
    // a bomLength of 0.
    if (const auto bom = findByteOrderMark(bytes);
        bom && decodesCleanly(bytes.substr(bom->bomLength), bom->encoding))
        return *bom;
    // Empty input ends here too, as all_of is true for it. This step also ensures the non-ASCII
    // byte that detectContent requires.
    if (std::all_of(bytes.begin(), bytes.end(), isAscii))
        return {TextEncoding::Windows1251, 0};
    return {detectContent(bytes), 0};
}

} // namespace velmor::rtf
