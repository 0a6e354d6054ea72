/*
 * Decides the encoding of plain text from its bytes, leaving the byte-level tests to the rtf
 * functions and adding what a stream needs: a bounded window and the answer that more bytes are
 * required. A mark is tried first with trustedBom, and judgeContent handles text after any mark;
 * detectWhole does both for an input held whole. Text of pure ASCII is settled by the locale
 * instead.
 */
#include "Encoding.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include <algorithm>
#include <cstdint>

namespace velmor::text {

std::optional<Detected> findBom(std::string_view start)
{
    if (const auto bom = rtf::findByteOrderMark(start))
        return Detected{bom->encoding, bom->bomLength};
    return std::nullopt;
}

std::optional<Detected> trustedBom(std::string_view seen, bool atEnd, std::size_t window)
{
    const auto bom = findBom(seen);
    if (!bom)
        return std::nullopt;
    // The window counts from after the mark, so a 3-byte mark and a window of 4 look at bytes 3 to
    // 6.
    const std::string_view rest = seen.substr(bom->bomLength);
    // When more follows, a character cut off by the window's end must not count against the mark.
    const bool moreFollows = !atEnd || rest.size() > window;
    if (!rtf::decodesCleanly(rest.substr(0, window), bom->encoding, moreFollows))
        return std::nullopt;
    return bom;
}

namespace {

bool isAscii(char c)
{
    return std::uint8_t(c) < 0x80;
}

Judgement decided(Encoding encoding)
{
    return {Verdict::Decided, encoding, 0};
}

} // namespace

Judgement judgeContent(std::string_view seen, bool atEnd, std::size_t window)
{
    const auto first = std::find_if_not(seen.begin(), seen.end(), isAscii);
    // Empty input lands here too, and at its end gets the locale's encoding.
    if (first == seen.end())
        return atEnd ? decided(asciiOnlyEncoding()) : Judgement{Verdict::AsciiSoFar};
    const std::size_t start = std::size_t(first - seen.begin());
    const std::size_t available = seen.size() - start;
    // With 10 ASCII bytes, a window of 4 and 12 bytes seen, 2 are available, so the caller is
    // asked for 14 in all.
    if (available < window && !atEnd)
        return {Verdict::NeedMore, Encoding::Windows1251, start + window};
    const std::string_view judged = seen.substr(start, window);
    const bool moreFollows = available > window;
    // A window that ends where `seen` ends may also end where the input ends; when a character
    // is cut off there, only the next byte tells which of the two cuts it.
    if (!moreFollows && !atEnd && rtf::isValidUtf8(judged, true) != rtf::isValidUtf8(judged, false))
        return {Verdict::NeedMore, Encoding::Windows1251, start + window + 1};
    // The ASCII before the window goes with it: the cipher's marker line is there.
    return decided(rtf::detectContent(seen.substr(0, start + judged.size()), moreFollows));
}

bool localeUsesUtf8()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but the first one with a value settles it: LC_ALL=C
        // gives false even when LANG names UTF-8.
        if (!value || !*value)
            continue;
        std::string locale(value);
        std::transform(locale.begin(), locale.end(), locale.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return locale.find("utf-8") != std::string::npos ||
               locale.find("utf8") != std::string::npos;
    }
    return false;
}

Encoding asciiOnlyEncoding()
{
    return localeUsesUtf8() ? Encoding::Utf8 : Encoding::Windows1251;
}

Detected detectWhole(std::string_view bytes)
{
    // Such input cannot hold a byte-order mark, whose bytes are all above 0x7F, so the length 0 is
    // exact.
    if (std::all_of(bytes.begin(), bytes.end(), isAscii))
        return {asciiOnlyEncoding(), 0};
    const rtf::DetectedEncoding detected = rtf::detectEncoding(bytes);
    return {detected.encoding, detected.bomLength};
}

} // namespace velmor::text
