#include "Encoding.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "Utf8.h"

#include <algorithm>
#include <cstdint>

namespace velmor::text {

std::optional<Detected> findBom(std::string_view start)
{
    if (start.starts_with("\xEF\xBB\xBF"))
        return Detected{Encoding::Utf8, 3};
    if (start.starts_with("\xFF\xFE"))
        return Detected{Encoding::Utf16LittleEndian, 2};
    if (start.starts_with("\xFE\xFF"))
        return Detected{Encoding::Utf16BigEndian, 2};
    return std::nullopt;
}

namespace {

bool isAscii(char c)
{
    return std::uint8_t(c) < 0x80;
}

// Whether `bytes` is valid UTF-8; with `cutOffIsValid`, a sequence that the
// end of `bytes` cuts off counts as valid.
bool validUtf8(std::string_view bytes, bool cutOffIsValid)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (isAscii(bytes[i])) {
            ++i;
            continue;
        }
        const Utf8Char ch = readUtf8(bytes.substr(i));
        if (ch.status == Utf8Status::Incomplete)
            return cutOffIsValid;
        if (ch.status == Utf8Status::Invalid)
            return false;
        i += ch.length;
    }
    return true;
}

} // namespace

Judgement judgeContent(std::string_view seen, bool atEnd, std::size_t window)
{
    const auto first = std::find_if_not(seen.begin(), seen.end(), isAscii);
    if (first == seen.end())
        return {!atEnd                                  ? Verdict::AsciiSoFar
                : asciiOnlyEncoding() == Encoding::Utf8 ? Verdict::Utf8
                                                        : Verdict::Windows1251,
                0};
    const std::size_t start = std::size_t(first - seen.begin());
    const std::size_t available = seen.size() - start;
    if (available < window && !atEnd)
        return {Verdict::NeedMore, start + window};
    const std::string_view judged = seen.substr(start, window);
    const bool moreFollows = available > window;
    // A window that ends where `seen` ends may also end where the input ends; when a character
    // is cut off there, only the next byte tells which of the two cuts it.
    if (!moreFollows && !atEnd && validUtf8(judged, true) != validUtf8(judged, false))
        return {Verdict::NeedMore, start + window + 1};
    return {validUtf8(judged, moreFollows) ? Verdict::Utf8 : Verdict::Windows1251, 0};
}

bool localeUsesUtf8()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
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
    if (const auto bom = findBom(bytes))
        return *bom;
    const Judgement judgement = judgeContent(bytes, true, bytes.size());
    return {judgement.verdict == Verdict::Utf8 ? Encoding::Utf8 : Encoding::Windows1251, 0};
}

} // namespace velmor::text
