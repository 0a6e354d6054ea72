/*
 * Cuts RTF bytes into tokens on demand: next() skips line breaks, picks the kind of token from the
 * byte at pos_ and leaves pos_ just past what it took. A backslash leads to controlAfterBackslash,
 * which hands a \bin word on to binaryBlock. At the end of input a default token comes back, whose
 * kind is End, and again on further calls. Names and text are views, so the input must outlive the
 * tokens.
 */
#include "Tokenizer.h"

#include <algorithm>
#include <limits>

namespace velmor::rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1 for a byte that is no hex digit, which is what stops the digit loop of a \' escape.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token simple(TokenKind kind)
{
    Token token;
    token.kind = kind;
    return token;
}

Token withText(TokenKind kind, std::string_view text)
{
    Token token = simple(kind);
    token.text = text;
    return token;
}

Token symbol(char ch)
{
    Token token = simple(TokenKind::ControlSymbol);
    token.symbol = ch;
    return token;
}

bool isTextByte(char c)
{
    return c != '\\' && c != '{' && c != '}' && c != '\r' && c != '\n';
}

} // namespace

Token Tokenizer::next()
{
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            return simple(TokenKind::GroupStart);
        case '}':
            ++pos_;
            return simple(TokenKind::GroupEnd);
        case '\\':
            ++pos_;
            return controlAfterBackslash();
        case '\r':
        case '\n':
            // Line ends in RTF are only there to keep lines short.
            ++pos_;
            continue;
        default: {
            const std::size_t start = pos_;
            const auto end = std::find_if_not(input_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                              input_.end(), isTextByte);
            pos_ = static_cast<std::size_t>(end - input_.begin());
            return withText(TokenKind::Text, input_.substr(start, pos_ - start));
        }
        }
    }
    return {};
}

Token Tokenizer::controlAfterBackslash()
{
    // A backslash as the last byte gives End, with pos_ already at the end of input.
    if (pos_ >= input_.size())
        return {};
    const char first = input_[pos_];
    if (!isLetter(first)) {
        ++pos_;
        if (first == '\'') {
            int value = 0;
            int digits = 0;
            // Takes two digits at most: \'e4 gives 14 * 16 + 4 = 228, and a third digit is left as
            // text.
            while (digits < 2 && pos_ < input_.size() && hexValue(input_[pos_]) >= 0) {
                value = value * 16 + hexValue(input_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits < 2) {
                // A broken escape: its digits go with it, what follows is read as it is.
                return symbol('\'');
            }
            Token token = simple(TokenKind::HexByte);
            token.byte = std::uint8_t(value);
            return token;
        }
        // A backslash before a line break means \par. Of a CR LF pair only the CR is taken here;
        // next() skips the LF.
        if (first == '\r' || first == '\n') {
            Token token = simple(TokenKind::ControlWord);
            token.name = "par";
            return token;
        }
        return symbol(first);
    }

    const std::size_t nameStart = pos_;
    while (pos_ < input_.size() && isLetter(input_[pos_]))
        ++pos_;
    Token token = simple(TokenKind::ControlWord);
    // pos_ has passed the whole word, so the letters cut off do not turn up as text.
    token.name = input_.substr(nameStart, std::min(pos_ - nameStart, MaxWordLength));

    bool negative = false;
    // The hyphen belongs to the number only before a digit: \li-360 gives -360, while \b-x gives
    // \b and the text "-x".
    if (pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < input_.size() && isDigit(input_[pos_])) {
        // Writers put numbers well past the 16 bits the format promises (sizes of
        // binary blocks, revision ids); keep them, but saturate instead of overflowing.
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        std::int64_t value = 0;
        while (pos_ < input_.size() && isDigit(input_[pos_])) {
            // The product is at most 2147483647 * 10 + 9, far inside 64 bits, and the limit still
            // fits 32 bits when negated.
            value = std::min<std::int64_t>(value * 10 + (input_[pos_] - '0'), limit);
            ++pos_;
        }
        token.hasParameter = true;
        token.parameter = static_cast<std::int32_t>(negative ? -value : value);
    }
    // One space ends the word and is dropped; a second one is text. This comes before the \bin
    // test, or the space would count as the first byte of the block.
    if (pos_ < input_.size() && input_[pos_] == ' ')
        ++pos_;

    if (token.name == "bin")
        return binaryBlock(token.hasParameter ? token.parameter : 0);
    return token;
}

// Takes bytes by count, without looking at them: \bin5 with 3 bytes left gives those 3 and the
// parameter 5. A missing, zero or negative length gives an empty block with hasParameter false.
Token Tokenizer::binaryBlock(std::int32_t length)
{
    const std::size_t available = input_.size() - pos_;
    const std::size_t size =
        length <= 0 ? 0 : std::min(available, static_cast<std::size_t>(length));
    Token token = withText(TokenKind::Binary, input_.substr(pos_, size));
    token.hasParameter = length > 0;
    token.parameter = length;
    pos_ += size;
    return token;
}

} // namespace velmor::rtf
