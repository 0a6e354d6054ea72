#include "Parser.h"

#include <algorithm>
#include <utility>

namespace velmor::rtf::detail {

namespace {

void trimSpaces(std::u16string& text)
{
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(u' ') + 1);
    text.erase(0, first);
}

} // namespace

void Parser::fontTableWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    switch (word.id) {
    case WordId::Font:
        // Files a font whose name had no closing ';' before the next one opens.
        commitFont();
        fontOpen_ = true;
        fontIndex_ = param;
        fontDef_ = {};
        fontBytes_.clear();
        break;
    case WordId::FontCharset:
        fontDef_.codePage = codePageOfCharset(param);
        break;
    case WordId::FontCodePage:
        if (isKnownCodePage(param))
            fontDef_.codePage = param;
        break;
    case WordId::UnicodeSkip:
        state().unicodeSkip = std::max(param, 0);
        break;
    case WordId::UnicodeChar:
        // The gathered bytes stand before this character in the name, so they are decoded first.
        if (fontOpen_)
            decodeFontNameBytes();
        unicodeChar(param);
        break;
    default:
        if (word.kind == WordKind::Destination)
            enterDestination(word);
        break;
    }
}

void Parser::colorTableWord(const ControlWord& word, const Token& token)
{
    const auto component = std::uint8_t(std::clamp(token.parameter, 0, 255));
    switch (word.id) {
    case WordId::Red:
        colorEntry_.red = component;
        break;
    case WordId::Green:
        colorEntry_.green = component;
        break;
    case WordId::Blue:
        colorEntry_.blue = component;
        break;
    default:
        if (word.kind == WordKind::Destination)
            enterDestination(word);
        return;
    }
    // \red0\green0\blue0 thus counts as black, not as an entry without a color.
    colorHasValue_ = true;
}

void Parser::commitFont()
{
    if (!fontOpen_)
        return;
    decodeFontNameBytes();
    trimSpaces(fontDef_.name);
    fonts_[fontIndex_] = std::move(fontDef_);
    fontDef_ = {};
    fontOpen_ = false;
    codePagesChanged();
}

void Parser::fontNameBytes(std::string_view bytes)
{
    if (!fontOpen_)
        return;
    const auto end = bytes.find(';');
    const auto name = bytes.substr(0, end);
    // The inner min keeps the unsigned subtraction from wrapping; a full buffer takes nothing
    // more.
    fontBytes_.append(
        name.substr(0, MaxFontNameLength - std::min(MaxFontNameLength, fontBytes_.size())));
    if (end != std::string_view::npos)
        commitFont();
}

void Parser::decodeFontNameBytes()
{
    if (fontBytes_.empty())
        return;
    const int codePage = fontDef_.codePage != 0 ? fontDef_.codePage : documentCodePage_;
    std::u16string decoded;
    codePages_.decoder(codePage).decode(fontBytes_, decoded);
    fontBytes_.clear();
    for (const char16_t ch : decoded) {
        if (fontDef_.name.size() >= MaxFontNameLength)
            break;
        if (ch >= 0x20)
            fontDef_.name += ch;
    }
}

void Parser::colorTableText(std::string_view bytes)
{
    for (const char ch : bytes) {
        if (ch != ';')
            continue;
        // The table ";\red255\green0\blue0;" gives no color at index 0 and red at index 1.
        colors_.push_back(colorHasValue_ ? std::optional<Color>(colorEntry_) : std::nullopt);
        colorEntry_ = {};
        colorHasValue_ = false;
    }
}

} // namespace velmor::rtf::detail
