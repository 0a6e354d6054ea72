#include "Tokenizer.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::rtf {
namespace {

// The tokens of `input` in a compact notation: { } \word \word-12 \'e0 text"..." bin(3) \sym.
std::string tokens(std::string_view input)
{
    Tokenizer tokenizer(input);
    std::string out;
    for (Token token = tokenizer.next(); token.kind != TokenKind::End; token = tokenizer.next()) {
        if (!out.empty())
            out += ' ';
        switch (token.kind) {
        case TokenKind::GroupStart:
            out += '{';
            break;
        case TokenKind::GroupEnd:
            out += '}';
            break;
        case TokenKind::ControlWord:
            out += '\\' + std::string(token.name);
            if (token.hasParameter)
                out += std::to_string(token.parameter);
            break;
        case TokenKind::ControlSymbol:
            out += std::string("\\") + token.symbol;
            break;
        case TokenKind::Text:
            out += "\"" + std::string(token.text) + "\"";
            break;
        case TokenKind::HexByte: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", token.byte);
            out += hex;
            break;
        }
        case TokenKind::Binary:
            out += "bin(" + std::string(token.text) + ")";
            break;
        case TokenKind::End:
            break;
        }
    }
    return out;
}

struct Case
{
    const char* input;
    const char* expected;
};

class TokenizerCases : public testing::TestWithParam<Case>
{
};

TEST_P(TokenizerCases, Tokens)
{
    EXPECT_EQ(tokens(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokenizer, TokenizerCases,
    testing::Values(Case{R"({\rtf1\ansi Hello})", R"({ \rtf1 \ansi "Hello" })"},
                    // The space after a word is its delimiter; a second one is text.
                    Case{R"(\b  x)", R"(\b " x")"},
                    Case{R"(\fs-24x\u-1234?)", R"(\fs-24 "x" \u-1234 "?")"},
                    // A minus not followed by a digit is text.
                    Case{R"(\li- x)", R"(\li "- x")"},
                    Case{R"(\'e0\'FF\'3?\'x)", R"(\'e0 \'ff \' "?" \' "x")"},
                    Case{"a\r\nb\\\r\nc", R"("a" "b" \par "c")"},
                    Case{R"(\{\}\\\~\-\_\*)", R"(\{ \} \\ \~ \- \_ \*)"},
                    // Parameters saturate instead of overflowing.
                    Case{R"(\fs99999999999999999999 x)", R"(\fs2147483647 "x")"},
                    Case{R"(\fs-99999999999999999999 x)", R"(\fs-2147483647 "x")"},
                    // The block after \bin is cut out whole, braces and backslashes included.
                    Case{R"(\bin4 {}\\x})", R"(bin({}\\) "x" })"},
                    Case{R"(\bin10 ab)", R"(bin(ab))"}, Case{R"(\bin-5 ab)", R"(bin() "ab")"},
                    // A word longer than any real one is read whole, its name cut.
                    Case{R"(\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop1 x)",
                         R"(\abcdefghijklmnopqrstuvwxyzabcdef1 "x")"},
                    Case{"\\", ""}));

} // namespace
} // namespace velmor::rtf
