#pragma once
// Bytes to UTF-16 and back, a chunk at a time. A chunk may end anywhere, also
// inside a character; the decoder keeps the cut-off bytes for the next chunk.
//
// A byte that is not valid UTF-8 is no character, but a filter must not lose
// it: it decodes to the lone low surrogate U+DC00 + byte (which valid UTF-8
// never yields) and encodes back to the same byte, so it passes every
// conversion unchanged and keeps its place among the characters.

#include "Encoding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velmor::text {

constexpr char16_t escapeByte(std::uint8_t byte)
{
    return char16_t(0xDC00 | byte);
}

constexpr bool isEscapedByte(char16_t unit)
{
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

class Decoder
{
public:
    virtual ~Decoder() = default;
    // Appends the characters of `bytes` to `out`; `end` tells that no bytes
    // follow, so a cut-off character is decoded as what it is.
    virtual void decode(std::string_view bytes, bool end, std::u16string& out) = 0;
};

class Encoder
{
public:
    virtual ~Encoder() = default;
    virtual void encode(std::u16string_view text, std::string& out) = 0;
};

// Decoders and encoders of the text encodings, without byte-order marks.
// UTF-16 that ends in an odd byte decodes it as U+FFFD, as the editor does.
std::unique_ptr<Decoder> makeDecoder(Encoding encoding);
std::unique_ptr<Encoder> makeEncoder(Encoding encoding);

using ByteRule = std::uint8_t (*)(std::uint8_t);

// Each character as its Windows-1251 byte put through `rule`. A character
// outside Windows-1251, or a byte that was not valid UTF-8, is a ToolError
// that names `target`, the code page written.
std::unique_ptr<Encoder> makeByteEncoder(ByteRule rule, std::string_view target);

} // namespace velmor::text
