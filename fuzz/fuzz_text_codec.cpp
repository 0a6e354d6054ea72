// Any bytes through velmor-text's encoding detection and codecs.
//
// The first byte picks how the input is cut into chunks; the rest is the text.
// Decoding chunk by chunk must give what decoding all at once gives, and
// encoding that back must give the bytes again: Windows-1251 maps every byte,
// UTF-8 keeps invalid bytes as escapes, UTF-16 pairs any two bytes. Detection
// must agree with the decoder on what is valid UTF-8, and a judgement that
// asks for more input must ask for more than it has, or a stream would wait
// for nothing.

#include "Codec.h"
#include "Encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace velmor::text;

constexpr Encoding Encodings[] = {
    Encoding::Windows1251,    Encoding::Utf8,   Encoding::Utf16LittleEndian,
    Encoding::Utf16BigEndian, Encoding::Dos866, Encoding::Koi8R};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::u16string decodeWhole(Encoding encoding, std::string_view bytes)
{
    std::u16string text;
    makeDecoder(encoding)->decode(bytes, true, text);
    return text;
}

// Pieces of 1 to 8 bytes, the lengths cycling from `seed`, then an empty end.
std::u16string decodeInPieces(Encoding encoding, std::string_view bytes, std::uint8_t seed)
{
    const auto decoder = makeDecoder(encoding);
    std::u16string text;
    std::size_t piece = seed;
    while (!bytes.empty()) {
        const std::size_t length = std::min<std::size_t>(piece % 8 + 1, bytes.size());
        decoder->decode(bytes.substr(0, length), false, text);
        bytes.remove_prefix(length);
        piece = piece * 5 + 3;
    }
    decoder->decode({}, true, text);
    return text;
}

std::string encodeWhole(Encoding encoding, std::u16string_view text)
{
    std::string bytes;
    makeEncoder(encoding)->encode(text, bytes);
    return bytes;
}

// A unit that stands for an invalid byte; a low surrogate after a high one is
// the second half of a real character instead.
bool holdsEscapedByte(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isEscapedByte(text[i]) && !(i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF))
            return true;
    return false;
}

void checkCodecs(std::string_view bytes, std::uint8_t seed)
{
    for (const Encoding encoding : Encodings) {
        const bool utf16 =
            encoding == Encoding::Utf16LittleEndian || encoding == Encoding::Utf16BigEndian;
        // An odd last byte of UTF-16 is no unit and reads as U+FFFD; leave it out.
        const std::string_view valid =
            utf16 ? bytes.substr(0, bytes.size() & ~std::size_t(1)) : bytes;
        const std::u16string text = decodeWhole(encoding, valid);
        require(decodeInPieces(encoding, valid, seed) == text);
        require(encodeWhole(encoding, text) == valid);
    }
}

void checkDetection(std::string_view bytes, std::uint8_t seed)
{
    const Detected whole = detectWhole(bytes);
    if (whole.bomLength > 0) {
        const auto bom = findBom(bytes);
        require(bom && whole.encoding == bom->encoding && whole.bomLength == bom->bomLength);
        return;
    }
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::uint8_t(c) < 0x80; });
    if (!ascii) {
        // Valid UTF-8 may still be a code page's letters; invalid never is UTF-8.
        const bool validUtf8 = !holdsEscapedByte(decodeWhole(Encoding::Utf8, bytes));
        require(whole.encoding != Encoding::Utf8 || validUtf8);
    }

    // The prefixes a stream could hold, judged with a small window. Each
    // judgement scans its prefix, so long inputs are judged at their start.
    const std::size_t window = seed % 16 + 1;
    const std::size_t longest = std::min<std::size_t>(bytes.size(), 1024);
    for (std::size_t length = 0; length <= longest; ++length) {
        const std::string_view seen = bytes.substr(0, length);
        for (const bool atEnd : {false, true}) {
            const Judgement judgement = judgeContent(seen, atEnd, window);
            if (judgement.verdict == Verdict::NeedMore)
                require(!atEnd && judgement.needed > seen.size());
            if (judgement.verdict == Verdict::AsciiSoFar)
                require(!atEnd);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t seed = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkCodecs(bytes, seed);
    checkDetection(bytes, seed);
    return 0;
}
