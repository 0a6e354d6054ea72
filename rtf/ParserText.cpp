/*
 * Sends text to the place the current destination names, and builds the body's runs and paragraphs
 * for the sink. Bytes of a multi-byte code page wait in pendingBytes_, decoded characters gather
 * in runText_ under the properties in runProps_, and flushRun() hands them over with their
 * formatting resolved. beginAppend() goes before each addition to runText_, since it closes the
 * old run when the properties have changed. Pending bytes have to be flushed before a later
 * character is added, or the text would change its order.
 */
#include "Parser.h"

#include <algorithm>
#include <utility>

namespace velmor::rtf::detail {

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
    case Destination::FieldInstruction: {
        std::u16string decoded;
        bodyDecoder().decode(bytes, decoded);
        instructionChars(decoded);
        break;
    }
    case Destination::Alternative:
    case Destination::Skip:
    case Destination::StyleSheet:
    case Destination::StyleEntry:
        break;
    case Destination::Picture:
        pictureHex(bytes);
        break;
    default: {
        std::u16string decoded;
        bodyDecoder().decode(bytes, decoded);
        // As in the body, raw control bytes are no text (a label is shown as
        // text when its list is not kept).
        std::erase_if(decoded, [](char16_t ch) { return ch < 0x20 && ch != u'\t'; });
        listChars(decoded);
        break;
    }
    }
}

void Parser::instructionChars(std::u16string_view chars)
{
    // The min keeps the subtraction from wrapping; what exceeds the limit is cut off.
    const std::size_t room =
        MaxInstructionLength - std::min(MaxInstructionLength, instruction_.size());
    instruction_.append(chars.substr(0, room));
}

void Parser::hexByte(std::uint8_t byte)
{
    const char ch = char(byte);
    switch (state().destination) {
    case Destination::Body:
        // Such a byte may be half of a multi-byte character, so it takes the same way as raw text.
        // A zero byte is dropped.
        if (byte >= 0x20) {
            bodyBytes(std::string_view(&ch, 1));
        } else if (byte != 0) {
            // Control characters written as \'hh are text (the cipher makes them).
            flushBytes();
            bodyChar(char16_t(byte));
        }
        break;
    case Destination::FieldInstruction:
        text(std::string_view(&ch, 1));
        break;
    case Destination::LevelText:
        listHexByte(byte);
        break;
    case Destination::ListLabel:
    case Destination::PnTextBefore:
    case Destination::PnTextAfter:
        text(std::string_view(&ch, 1));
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
    // The bytes of one character may come in separate calls, as two \'hh do, so they wait here
    // until flushBytes() decodes them together.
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

// Does not touch pendingBytes_: a caller that may have bytes waiting flushes them first, as
// hexByte() does.
void Parser::bodyChar(char16_t ch)
{
    beginAppend();
    runText_ += ch;
}

void Parser::unicodeChar(std::int32_t value)
{
    // Set before the value is looked at, so that it holds even where the character itself is
    // dropped.
    fallbackToSkip_ = state().unicodeSkip;
    // Negative values are the upper half of the 16-bit range; some writers put
    // whole code points past it.
    if (value < 0)
        value += 0x10000;
    std::u16string chars;
    if (value > 0 && value <= 0xFFFF) {
        chars += char16_t(value);
    } else if (value > 0xFFFF && value <= 0x10FFFF) {
        // 0x1F600 leaves 0xF600, which gives the pair 0xD83D 0xDE00.
        value -= 0x10000;
        chars += char16_t(0xD800 + (value >> 10));
        chars += char16_t(0xDC00 + (value & 0x3FF));
    } else if (value != 0) {
        // Past the end of Unicode, or still negative after the shift; zero adds nothing.
        chars += u'\uFFFD';
    }
    if (state().destination == Destination::FontTable) {
        if (fontOpen_ && fontDef_.name.size() < MaxFontNameLength)
            fontDef_.name += chars;
        return;
    }
    if (state().destination == Destination::FieldInstruction) {
        instructionChars(chars);
        return;
    }
    if (state().destination == Destination::StyleEntry)
        return;
    if (listChars(chars))
        return;
    for (const char16_t ch : chars)
        bodyChar(ch);
}

// Text about to be added to the current run: put down the tabs of nested
// cells just ended, and start a new run when the properties changed.
void Parser::beginAppend()
{
    if (!labelText_.empty())
        settleLabel(false);
    const CharProps& props = state().chars;
    if (pendingCellTabs_ > 0) {
        // Never into a picture's run: that run is the picture alone.
        CharProps tabProps = props;
        tabProps.picture = 0;
        // The tabs get a run of their own only where their properties differ from the current
        // run's.
        if (!(tabProps == runProps_)) {
            flushRun();
            runProps_ = tabProps;
        }
        runText_.append(std::size_t(pendingCellTabs_), u'\t');
        pendingCellTabs_ = 0;
    }
    // For a picture this sees the tabs' properties, whose picture is 0, and so parts the tabs from
    // the picture.
    if (!(props == runProps_)) {
        flushRun();
        runProps_ = props;
    }
    paragraphHasContent_ = true;
}

// Decoder and properties both come from the current group state, so this has to run before that
// state changes from the one the bytes were read in.
void Parser::flushBytes()
{
    if (pendingBytes_.empty())
        return;
    beginAppend();
    if (!bodyDecoder().decode(pendingBytes_, runText_))
        status_.losses.add(Loss::UndecodableText);
    pendingBytes_.clear();
}

// Fonts, colors and links are looked up here, not when the text was added. An empty run sends
// nothing, so an empty paragraph reaches the sink as its end alone.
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
    if (!labelText_.empty())
        settleLabel(true);
    flushRun();
    deliverParagraph(state().paragraph);
    // Tabs still waiting had no text after them in this paragraph and are dropped.
    pendingCellTabs_ = 0;
}

void Parser::deliverParagraph(const ParagraphFormat& format)
{
    const bool inCell = inTableCell();
    // Only these cases change the format, so other paragraphs go out without a copy.
    if (inCell || pageBreakPending_ || format.list != 0 || pnPending_ || previousWasPnItem_) {
        ParagraphFormat delivered = format;
        if (inCell)
            placeInCell(delivered);
        // A pending break goes to one paragraph only: the flag is cleared once that is delivered.
        delivered.pageBreakBefore = format.pageBreakBefore || pageBreakPending_;
        delivered.list = documentList(format);
        if (delivered.list == 0)
            delivered.listLevel = 0;
        sink_.endParagraph(delivered);
        pageBreakPending_ = false;
    } else {
        sink_.endParagraph(format);
    }
    paragraphHasContent_ = false;
}

const ByteDecoder& Parser::bodyDecoder()
{
    const int font = state().chars.font;
    // The version catches a font table that changed while the font number stayed the same.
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

// Gives no color both for an index outside the table and for an entry that states none.
std::optional<Color> Parser::color(int index) const
{
    return index >= 0 && std::size_t(index) < colors_.size() ? colors_[std::size_t(index)]
                                                             : std::nullopt;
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
    format.color = color(props.color);
    // Text without underline gets one fixed style, so that a leftover style makes no difference
    // between formats.
    format.underlineStyle = props.underline ? props.underlineStyle : UnderlineStyle::Single;
    format.position = props.position;
    format.allCaps = props.allCaps;
    format.smallCaps = props.smallCaps;
    format.hidden = props.hidden;
    format.picture = props.picture;
    // Links count from 1, with 0 for none: link 1 is links_[0].
    if (props.link > 0 && std::size_t(props.link) <= links_.size())
        format.link = links_[std::size_t(props.link - 1)];
    if (props.highlight > 0)
        format.background = color(props.highlight);
    // Shading shows only where the highlight is 0 or names no color.
    if (!format.background && props.shading > 0)
        format.background = color(props.shading);
    return format;
}

} // namespace velmor::rtf::detail
