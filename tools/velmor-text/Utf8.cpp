/*
 * Decodes one multi-byte UTF-8 sequence from the front of a byte string. The lead byte selects a
 * rule with the sequence length and the range of the second byte; readUtf8 then checks each
 * following byte in turn. A bad byte is met before the cut is, so a truncated sequence counts as
 * Incomplete only when the bytes present fit the rule.
 */
#include "Utf8.h"

namespace velmor::text {
namespace {

struct LeadRule
{
    std::uint8_t length;
    // Allowed range of the byte after the lead; it rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

constexpr LeadRule ruleOf(std::uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

Utf8Char readUtf8(std::string_view bytes)
{
    const auto lead = std::uint8_t(bytes[0]);
    const LeadRule rule = ruleOf(lead);
    if (rule.length == 0)
        return {};
    // Keeps the lead's payload bits: for length 3 the mask is 0x0F, so E2 82 AC starts as 0x2,
    // becomes 0x82, then 0x20AC.
    char32_t code = lead & (0xFF >> (rule.length + 1));
    for (std::size_t k = 1; k < rule.length; ++k) {
        if (k >= bytes.size())
            return {Utf8Status::Incomplete, 1, 0};
        const auto next = std::uint8_t(bytes[k]);
        const std::uint8_t low = k == 1 ? rule.secondLow : 0x80;
        const std::uint8_t high = k == 1 ? rule.secondHigh : 0xBF;
        if (next < low || next > high)
            return {};
        code = (code << 6) | (next & 0x3F);
    }
    return {Utf8Status::Valid, rule.length, code};
}

} // namespace velmor::text
