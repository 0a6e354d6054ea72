#pragma once
// The lowest layer of the RTF reader: bytes in, tokens out. It knows nothing of
// meaning except `\bin`, whose binary block must be cut out here so that no
// byte inside it is ever taken for a brace or a backslash.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmor::rtf {

enum class TokenKind {
    GroupStart,
    GroupEnd,
    // `name` holds the letters; `hasParameter`/`parameter` the optional number.
    ControlWord,
    // `symbol` is the character after the backslash: `*`, `~`, `-`, `_`, `\`, `{`, `}`, ...
    ControlSymbol,
    // A run of ordinary bytes in `text`; never holds `\`, `{`, `}`, CR or LF.
    Text,
    // `\'hh`: `byte` holds the value.
    HexByte,
    // The block after `\binN`, in `text` (shorter than N when the input ends
    // first); N in `parameter`.
    Binary,
    End,
};

struct Token
{
    TokenKind kind = TokenKind::End;
    std::string_view name;
    std::string_view text;
    std::int32_t parameter = 0;
    bool hasParameter = false;
    char symbol = 0;
    std::uint8_t byte = 0;
};

class Tokenizer
{
public:
    // Control words longer than this are read whole but their name is cut;
    // no real word comes close.
    static constexpr std::size_t MaxWordLength = 32;

    explicit Tokenizer(std::string_view input) : input_(input) {}

    Token next();

    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= input_.size(); }

private:
    Token controlAfterBackslash();
    Token binaryBlock(std::int32_t length);

    std::string_view input_;
    std::size_t pos_ = 0;
};

} // namespace velmor::rtf
