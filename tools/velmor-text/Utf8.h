#pragma once
// One UTF-8 sequence at a time, judged exactly as the editor's plain-text
// reader judges it: no overlong forms, no surrogates, nothing above U+10FFFF.

#include <cstdint>
#include <string_view>

namespace velmor::text {

enum class Utf8Status {
    Valid,
    Invalid,
    // A valid start that `bytes` cuts off: the next bytes decide.
    Incomplete,
};

struct Utf8Char
{
    Utf8Status status = Utf8Status::Invalid;
    // Bytes the sequence takes when valid; 1 when invalid (the bad byte alone).
    std::uint8_t length = 1;
    char32_t code = 0;
};

// The sequence that starts `bytes`, whose first byte is not ASCII.
Utf8Char readUtf8(std::string_view bytes);

} // namespace velmor::text
