#include "Reader.h"

#include "CodePages.h"
#include "ControlWords.h"
#include "GroupState.h"
#include "Tokenizer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace velmor::rtf {

namespace {

// Outlook's HTML-in-RTF nests a few thousand groups deep; a group opened past
// this depth is skipped whole, so that hostile nesting costs no memory.
constexpr std::size_t MaxGroupDepth = 10000;
// Every run carries its font's name; real names stay well under this.
constexpr std::size_t MaxFontNameLength = 64;
constexpr int MaxSizeHalfPoints = 3276;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the RTF starts: at `{` followed by `\rtf`, white space allowed before
// and between them (TextEdit writes "{\n  \rtf1"), after an optional UTF-8 BOM.
std::size_t rtfStart(std::string_view bytes)
{
    std::size_t pos = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size() && isSpace(bytes[pos]))
        ++pos;
    if (pos >= bytes.size() || bytes[pos] != '{')
        return std::string_view::npos;
    std::size_t word = pos + 1;
    while (word < bytes.size() && isSpace(bytes[word]))
        ++word;
    return bytes.substr(word).starts_with("\\rtf") ? pos : std::string_view::npos;
}

struct FontDef
{
    std::u16string name;
    // 0: the document's code page.
    int codePage = 0;
};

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

class Parser
{
public:
    Parser(std::string_view input, Sink& sink) : tokens_(input), sink_(sink) {}

    ReadStatus run();

private:
    GroupState& state() { return stack_.back(); }

    bool consumeFallback(Token& token);
    void groupStart();
    bool groupEnd();
    void finish(Alignment alignment);

    void controlWord(const Token& token);
    void controlSymbol(char symbol);
    void bodyWord(const ControlWord& word, const Token& token);
    void fontTableWord(const ControlWord& word, const Token& token);
    void colorTableWord(const ControlWord& word, const Token& token);
    void enterDestination(const ControlWord& word);
    void enterSkip();

    void text(std::string_view bytes);
    void hexByte(std::uint8_t byte);
    void bodyBytes(std::string_view bytes);
    void bodyChar(char16_t ch);
    void unicodeChar(std::int32_t value);
    void beginAppend();
    void flushBytes();
    void flushRun();
    void endParagraph();

    void commitFont();
    void fontNameBytes(std::string_view bytes);
    void decodeFontNameBytes();
    void colorTableText(std::string_view bytes);

    const ByteDecoder& bodyDecoder();
    void codePagesChanged() { ++fontsVersion_; }
    CharFormat resolve(const CharProps& props) const;

    Tokenizer tokens_;
    Sink& sink_;
    ReadStatus status_;
    CodePageCache codePages_;

    std::vector<GroupState> stack_;
    // Groups opened past MaxGroupDepth that are still open.
    std::size_t overflowNesting_ = 0;
    std::size_t skipNesting_ = 0;
    int fallbackToSkip_ = 0;
    bool starPending_ = false;
    // Whether the token being handled directly follows a `{`.
    bool atGroupStart_ = false;
    bool previousOpenedGroup_ = false;

    // Document tables, outside the group stack on purpose: a font defined in
    // the font table's group must outlive it.
    std::map<int, FontDef> fonts_;
    std::vector<std::optional<Color>> colors_;
    int defaultFont_ = 0;
    int documentCodePage_ = Windows1251;
    bool codePageNamed_ = false;

    // The font being defined inside the font table.
    bool fontOpen_ = false;
    int fontIndex_ = 0;
    FontDef fontDef_;
    std::string fontBytes_;

    Color colorEntry_;
    bool colorHasValue_ = false;

    // The body text not yet delivered, and its properties.
    std::u16string runText_;
    CharProps runProps_;
    std::string pendingBytes_;
    bool paragraphHasContent_ = false;
    int pendingCellTabs_ = 0;
    int footnoteNumber_ = 0;

    // The decoder of the last font asked about, until fonts or code pages change.
    int decoderFont_ = -1;
    unsigned decoderVersion_ = 0;
    unsigned fontsVersion_ = 1;
    const ByteDecoder* decoder_ = nullptr;
};

ReadStatus Parser::run()
{
    for (;;) {
        Token token = tokens_.next();
        if (token.kind == TokenKind::End)
            break;
        if (fallbackToSkip_ > 0 && consumeFallback(token))
            continue;
        atGroupStart_ = std::exchange(previousOpenedGroup_, token.kind == TokenKind::GroupStart);
        if (token.kind != TokenKind::Text && token.kind != TokenKind::HexByte)
            flushBytes();
        if (starPending_ && token.kind != TokenKind::ControlWord) {
            // `\*` not followed by a word: nothing here is meant for us.
            starPending_ = false;
            if (!stack_.empty())
                enterSkip();
        }
        if (overflowNesting_ > 0) {
            if (token.kind == TokenKind::GroupStart)
                ++overflowNesting_;
            else if (token.kind == TokenKind::GroupEnd)
                --overflowNesting_;
            continue;
        }
        if (!stack_.empty() && state().destination == Destination::Skip) {
            if (token.kind == TokenKind::GroupStart)
                ++skipNesting_;
            else if (token.kind == TokenKind::GroupEnd) {
                if (skipNesting_ > 0)
                    --skipNesting_;
                else if (groupEnd())
                    return status_;
            }
            continue;
        }
        switch (token.kind) {
        case TokenKind::GroupStart:
            groupStart();
            break;
        case TokenKind::GroupEnd:
            if (groupEnd())
                return status_;
            break;
        case TokenKind::ControlWord:
            if (!stack_.empty())
                controlWord(token);
            break;
        case TokenKind::ControlSymbol:
            if (!stack_.empty())
                controlSymbol(token.symbol);
            break;
        case TokenKind::Text:
            if (!stack_.empty())
                text(token.text);
            break;
        case TokenKind::HexByte:
            if (!stack_.empty())
                hexByte(token.byte);
            break;
        case TokenKind::Binary:
        case TokenKind::End:
            break;
        }
    }
    status_.truncated = true;
    finish(stack_.empty() ? Alignment::Left : state().alignment);
    return status_;
}

// The characters that stand in for a \uN for readers without Unicode: each
// byte of text, \'hh or control word counts as one; a brace ends them.
bool Parser::consumeFallback(Token& token)
{
    switch (token.kind) {
    case TokenKind::GroupStart:
    case TokenKind::GroupEnd:
    case TokenKind::End:
        fallbackToSkip_ = 0;
        return false;
    case TokenKind::Text:
        if (token.text.size() <= std::size_t(fallbackToSkip_)) {
            fallbackToSkip_ -= int(token.text.size());
            return true;
        }
        token.text.remove_prefix(std::size_t(fallbackToSkip_));
        fallbackToSkip_ = 0;
        return false;
    default:
        --fallbackToSkip_;
        return true;
    }
}

void Parser::groupStart()
{
    if (stack_.empty())
        stack_.emplace_back(GroupState{.chars = {.font = defaultFont_}});
    else if (stack_.size() >= MaxGroupDepth)
        overflowNesting_ = 1;
    else
        stack_.push_back(state());
}

// Returns true when the outermost group has closed.
bool Parser::groupEnd()
{
    if (stack_.empty())
        return false;
    const GroupState leaving = state();
    const bool last = stack_.size() == 1;
    if (leaving.destination == Destination::FontTable)
        commitFont();
    if (leaving.destination == Destination::ColorTable && colorHasValue_)
        colorTableText(";");
    if (last) {
        finish(leaving.alignment);
        stack_.pop_back();
        return true;
    }
    stack_.pop_back();
    return false;
}

void Parser::finish(Alignment alignment)
{
    flushBytes();
    if (paragraphHasContent_) {
        flushRun();
        sink_.endParagraph(alignment);
        paragraphHasContent_ = false;
    }
}

void Parser::controlWord(const Token& token)
{
    const bool star = std::exchange(starPending_, false);
    const ControlWord* word = findControlWord(token.name);
    if (word == nullptr || (star && word->kind != WordKind::Destination)) {
        if (star)
            enterSkip();
        return;
    }
    switch (state().destination) {
    case Destination::Body:
        if (word->loss != 0)
            status_.losses.add(static_cast<Loss>(word->loss));
        bodyWord(*word, token);
        break;
    case Destination::FontTable:
        fontTableWord(*word, token);
        break;
    case Destination::ColorTable:
        colorTableWord(*word, token);
        break;
    case Destination::Skip:
        break;
    }
}

void Parser::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        // Only a `\*` that opens a group marks it; elsewhere writers use it loosely
        // (`\*\cs7` in the middle of text) and the text around it is real.
        starPending_ = atGroupStart_;
        return;
    case '\\':
    case '{':
    case '}':
        text(std::string_view(&symbol, 1));
        return;
    default:
        break;
    }
    if (state().destination != Destination::Body)
        return;
    switch (symbol) {
    case '~':
        bodyChar(u'\u00A0');
        break;
    case '-':
        bodyChar(u'\u00AD');
        break;
    case '_':
        bodyChar(u'\u2011');
        break;
    default:
        // \: (index subentry), \| (formula) and broken escapes carry no text.
        break;
    }
}

void Parser::bodyWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    CharProps& chars = state().chars;
    switch (word.kind) {
    case WordKind::Toggle: {
        const bool on = !token.hasParameter || token.parameter != 0;
        switch (word.id) {
        case WordId::Bold:
            chars.bold = on;
            break;
        case WordId::Italic:
            chars.italic = on;
            break;
        case WordId::Underline:
            chars.underline = on;
            break;
        case WordId::Strike:
            chars.strike = on;
            break;
        default:
            break;
        }
        return;
    }
    case WordKind::Symbol:
        bodyChar(word.character);
        return;
    case WordKind::Destination:
        enterDestination(word);
        return;
    case WordKind::Flag:
    case WordKind::Value:
        break;
    }
    switch (word.id) {
    case WordId::Par:
    case WordId::Row:
    case WordId::NestRow:
        endParagraph();
        break;
    case WordId::Page:
    case WordId::Sect:
        // A break after a paragraph mark starts no new paragraph of its own.
        if (paragraphHasContent_)
            endParagraph();
        break;
    case WordId::Cell:
        ++pendingCellTabs_;
        break;
    case WordId::Pard:
        state().alignment = Alignment::Left;
        break;
    case WordId::Plain:
        chars = CharProps{.font = defaultFont_};
        break;
    case WordId::AlignLeft:
        state().alignment = Alignment::Left;
        break;
    case WordId::AlignRight:
        state().alignment = Alignment::Right;
        break;
    case WordId::AlignCenter:
        state().alignment = Alignment::Center;
        break;
    case WordId::AlignJustify:
        state().alignment = Alignment::Justify;
        break;
    case WordId::UnderlineNone:
        chars.underline = false;
        break;
    case WordId::FootnoteNumber: {
        const std::string number = std::to_string(++footnoteNumber_);
        bodyBytes(number);
        break;
    }
    case WordId::Mac:
    case WordId::Pc:
    case WordId::Pca:
        if (!codePageNamed_) {
            documentCodePage_ = word.id == WordId::Mac ? 10000 : word.id == WordId::Pc ? 437 : 850;
            codePagesChanged();
        }
        break;
    case WordId::AnsiCodePage:
        // \ansicpg0 means "the system's code page", which for our users is Windows-1251.
        documentCodePage_ = isKnownCodePage(param) ? param : Windows1251;
        codePageNamed_ = true;
        codePagesChanged();
        break;
    case WordId::Font:
        chars.font = param;
        break;
    case WordId::DefaultFont:
        defaultFont_ = param;
        chars.font = param;
        break;
    case WordId::FontSize:
        chars.sizeHalfPoints =
            param > 0 ? std::min(param, MaxSizeHalfPoints) : DefaultSizeHalfPoints;
        break;
    case WordId::ForeColor:
        chars.color = std::max(param, 0);
        break;
    case WordId::UnicodeSkip:
        state().unicodeSkip = std::max(param, 0);
        break;
    case WordId::UnicodeChar:
        unicodeChar(param);
        break;
    default:
        break;
    }
}

void Parser::fontTableWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    switch (word.id) {
    case WordId::Font:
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
    colorHasValue_ = true;
}

void Parser::enterDestination(const ControlWord& word)
{
    switch (word.id) {
    case WordId::FontTable:
        state().destination = Destination::FontTable;
        break;
    case WordId::ColorTable:
        state().destination = Destination::ColorTable;
        colorEntry_ = {};
        colorHasValue_ = false;
        break;
    case WordId::BodyText:
        break;
    default:
        enterSkip();
        break;
    }
}

void Parser::enterSkip()
{
    state().destination = Destination::Skip;
    skipNesting_ = 0;
}

void Parser::text(std::string_view bytes)
{
    switch (state().destination) {
    case Destination::Body:
        bodyBytes(bytes);
        break;
    case Destination::FontTable:
        fontNameBytes(bytes);
        break;
    case Destination::ColorTable:
        colorTableText(bytes);
        break;
    case Destination::Skip:
        break;
    }
}

void Parser::hexByte(std::uint8_t byte)
{
    const char ch = char(byte);
    switch (state().destination) {
    case Destination::Body:
        if (byte >= 0x20) {
            bodyBytes(std::string_view(&ch, 1));
        } else if (byte != 0) {
            // Control characters written as \'hh are text (the cipher makes them).
            flushBytes();
            bodyChar(char16_t(byte));
        }
        break;
    case Destination::FontTable:
        // An escaped byte, even \'3b, is part of the name and never ends it.
        if (fontOpen_ && fontBytes_.size() < MaxFontNameLength)
            fontBytes_ += ch;
        break;
    default:
        break;
    }
}

void Parser::bodyBytes(std::string_view bytes)
{
    const ByteDecoder& decoder = bodyDecoder();
    if (!decoder.singleByte()) {
        for (const char ch : bytes) {
            if (ch == '\t') {
                flushBytes();
                bodyChar(u'\t');
            } else if (std::uint8_t(ch) >= 0x20) {
                pendingBytes_ += ch;
            }
        }
        return;
    }
    beginAppend();
    const auto& table = decoder.table();
    for (const char ch : bytes) {
        const auto byte = std::uint8_t(ch);
        // Raw control bytes are no text in RTF; only a raw tab is taken for one.
        if (byte >= 0x20 || byte == '\t')
            runText_ += table[byte];
    }
}

void Parser::bodyChar(char16_t ch)
{
    beginAppend();
    runText_ += ch;
}

void Parser::unicodeChar(std::int32_t value)
{
    fallbackToSkip_ = state().unicodeSkip;
    // Negative values are the upper half of the 16-bit range; some writers put
    // whole code points past it.
    if (value < 0)
        value += 0x10000;
    std::u16string chars;
    if (value > 0 && value <= 0xFFFF) {
        chars += char16_t(value);
    } else if (value > 0xFFFF && value <= 0x10FFFF) {
        value -= 0x10000;
        chars += char16_t(0xD800 + (value >> 10));
        chars += char16_t(0xDC00 + (value & 0x3FF));
    } else if (value != 0) {
        chars += u'\uFFFD';
    }
    if (state().destination == Destination::FontTable) {
        if (fontOpen_ && fontDef_.name.size() < MaxFontNameLength)
            fontDef_.name += chars;
        return;
    }
    for (const char16_t ch : chars)
        bodyChar(ch);
}

// Text about to be added to the current run: start a new run when the
// properties changed, and put down the tabs of cells just ended.
void Parser::beginAppend()
{
    const CharProps& props = state().chars;
    if (!(props == runProps_)) {
        flushRun();
        runProps_ = props;
    }
    if (pendingCellTabs_ > 0) {
        runText_.append(std::size_t(pendingCellTabs_), u'\t');
        pendingCellTabs_ = 0;
    }
    paragraphHasContent_ = true;
}

void Parser::flushBytes()
{
    if (pendingBytes_.empty())
        return;
    beginAppend();
    if (!bodyDecoder().decode(pendingBytes_, runText_))
        status_.losses.add(Loss::UndecodableText);
    pendingBytes_.clear();
}

void Parser::flushRun()
{
    if (runText_.empty())
        return;
    sink_.text(runText_, resolve(runProps_));
    runText_.clear();
}

void Parser::endParagraph()
{
    flushBytes();
    flushRun();
    sink_.endParagraph(state().alignment);
    paragraphHasContent_ = false;
    pendingCellTabs_ = 0;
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
        colors_.push_back(colorHasValue_ ? std::optional<Color>(colorEntry_) : std::nullopt);
        colorEntry_ = {};
        colorHasValue_ = false;
    }
}

const ByteDecoder& Parser::bodyDecoder()
{
    const int font = state().chars.font;
    if (decoder_ == nullptr || font != decoderFont_ || decoderVersion_ != fontsVersion_) {
        const auto it = fonts_.find(font);
        const int codePage = it != fonts_.end() && it->second.codePage != 0 ? it->second.codePage
                                                                            : documentCodePage_;
        decoder_ = &codePages_.decoder(codePage);
        decoderFont_ = font;
        decoderVersion_ = fontsVersion_;
    }
    return *decoder_;
}

CharFormat Parser::resolve(const CharProps& props) const
{
    CharFormat format;
    if (const auto it = fonts_.find(props.font); it != fonts_.end())
        format.fontName = it->second.name;
    format.sizeHalfPoints = props.sizeHalfPoints;
    format.bold = props.bold;
    format.italic = props.italic;
    format.underline = props.underline;
    format.strike = props.strike;
    if (props.color >= 0 && std::size_t(props.color) < colors_.size())
        format.color = colors_[std::size_t(props.color)];
    return format;
}

} // namespace

const char* errorMessage(Error error)
{
    switch (error) {
    case Error::None:
        return "";
    case Error::NotRtf:
        return "Файл не является документом RTF";
    }
    return "";
}

bool looksLikeRtf(std::string_view bytes)
{
    return rtfStart(bytes) != std::string_view::npos;
}

ReadStatus read(std::string_view bytes, Sink& sink)
{
    const std::size_t start = rtfStart(bytes);
    if (start == std::string_view::npos) {
        ReadStatus status;
        status.error = Error::NotRtf;
        return status;
    }
    Parser parser(bytes.substr(start), sink);
    return parser.run();
}

ReadResult readDocument(std::string_view bytes)
{
    DocumentBuilder builder;
    ReadResult result;
    result.status = read(bytes, builder);
    result.document = builder.take();
    return result;
}

} // namespace velmor::rtf
