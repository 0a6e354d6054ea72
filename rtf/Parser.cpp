/*
 * Turns RTF tokens into paragraphs, pictures and lists for a sink. run() pulls tokens, filters out
 * fallback and skipped content, and passes the rest to a handler chosen by the current group's
 * destination. Formatting sits in a stack of group states, copied when a group opens and dropped
 * when it closes, while buffers, links and pending flags belong to the parser and outlive groups.
 * Both ways out, the last closing brace and the end of input, go through finish(), which delivers
 * what is still pending.
 */
#include "Parser.h"

#include "Fields.h"

#include <algorithm>
#include <utility>

namespace velmor::rtf::detail {

namespace {

// Lengths past a few metres are damage; clamping keeps later arithmetic safe.
int clampLength(std::int32_t twips)
{
    return std::clamp(twips, -MaxLengthTwips, MaxLengthTwips);
}

UnderlineStyle underlineStyleOf(std::string_view word)
{
    if (word == "uld" || word == "ulthd")
        return UnderlineStyle::Dotted;
    if (word == "uldash" || word == "ulthdash" || word == "ulldash" || word == "ulthldash")
        return UnderlineStyle::Dash;
    if (word == "uldashd" || word == "ulthdashd")
        return UnderlineStyle::DashDot;
    if (word == "uldashdd" || word == "ulthdashdd")
        return UnderlineStyle::DashDotDot;
    if (word == "ulwave" || word == "ulhwave" || word == "ululdbwave")
        return UnderlineStyle::Wave;
    return UnderlineStyle::Single;
}

} // namespace

ReadStatus Parser::run()
{
    std::size_t nextProgress = Sink::ProgressStep;
    for (;;) {
        Token token = tokens_.next();
        if (token.kind == TokenKind::End)
            break;
        if (tokens_.position() >= nextProgress) {
            sink_.progress(tokens_.position());
            nextProgress = tokens_.position() + Sink::ProgressStep;
        }
        // Tested before any filtering, so a block cut off by the end of the file is counted even
        // inside a skipped group.
        if (token.kind == TokenKind::Binary && token.hasParameter &&
            token.text.size() < std::size_t(token.parameter))
            status_.losses.add(Loss::BinaryPastEnd);
        // A token consumed as fallback must not reach the steps below, or it would appear as text
        // beside the character it stands in for.
        if (fallbackToSkip_ > 0 && consumeFallback(token))
            continue;
        // True just for the token directly after an opening brace: in `{\*` the flag is set when
        // `\*` arrives, in `{\b\*` it no longer is.
        atGroupStart_ = std::exchange(previousOpenedGroup_, token.kind == TokenKind::GroupStart);
        // Pending bytes belong to the state they were read in, so they go out before a word or
        // brace can change it. Text and \'hh tokens may continue the same run of bytes and leave
        // it open.
        if (token.kind != TokenKind::Text && token.kind != TokenKind::HexByte)
            flushBytes();
        if (starPending_ && token.kind != TokenKind::ControlWord) {
            // `\*` not followed by a word: nothing here is meant for us.
            starPending_ = false;
            if (!stack_.empty())
                enterSkip();
        }
        // Groups past the depth limit have no state on the stack. Counting their braces keeps the
        // later closing braces matched to the right groups; their content is dropped.
        if (overflowNesting_ > 0) {
            if (token.kind == TokenKind::GroupStart)
                ++overflowNesting_;
            else if (token.kind == TokenKind::GroupEnd)
                --overflowNesting_;
            continue;
        }
        // Nested groups are counted without being pushed. In `{\*\x {a} b}`, with \x unknown, the
        // inner braces take the count to 1 and back to 0, and the last brace then closes the
        // skipped group itself.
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
            // Once the outermost group has closed, the rest of the input is not read.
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
            if (!stack_.empty() && state().destination == Destination::Picture)
                pictureBytes(token.text);
            break;
        case TokenKind::End:
            break;
        }
    }
    // Reached when input runs out before the outermost group closes, which includes input with no
    // group at all. An unfinished paragraph is still delivered, with the format of the innermost
    // open group.
    status_.truncated = true;
    status_.losses.markTruncated();
    finish(stack_.empty() ? ParagraphFormat{} : state().paragraph);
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
        // With one character to skip, "?abc" loses its "?" and run() goes on with "abc", as the
        // token is changed in place. Text no longer than the count is swallowed whole, and the
        // remainder carries over to the next token.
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
    // The first group has no parent to copy, so it starts from defaults. At the depth limit
    // nothing is pushed and run() starts counting braces instead.
    if (stack_.empty())
        stack_.emplace_back(GroupState{.chars = {.font = defaultFont_}});
    else if (stack_.size() >= MaxGroupDepth)
        overflowNesting_ = 1;
    else
        stack_.push_back(state());
    // A group inside a style definition has another destination by then and does not begin a new
    // style.
    if (state().destination == Destination::StyleSheet)
        startStyle();
}

// Returns true when the outermost group has closed.
bool Parser::groupEnd()
{
    if (stack_.empty())
        return false;
    const GroupState leaving = state();
    const bool last = stack_.size() == 1;
    // Groups inside the font table inherit its destination, so this runs at the end of a font's
    // group and again when the table closes.
    if (leaving.destination == Destination::FontTable)
        commitFont();
    // Supplies the semicolon that a last colour entry may lack; without it that colour would be
    // lost.
    if (leaving.destination == Destination::ColorTable && colorHasValue_)
        colorTableText(";");
    // Closing work belongs to the group that entered the destination, not to groups that inherited
    // it. In `{\*\fldinst{HYPERLINK "x"}}` the inner brace finds the same destination in its
    // parent and does nothing; the outer one finishes the instruction.
    if (!last && leaving.destination != stack_[stack_.size() - 2].destination) {
        if (leaving.destination == Destination::FieldInstruction)
            finishInstruction(stack_[stack_.size() - 2], leaving.instructionStart);
        else if (leaving.destination == Destination::Picture)
            finishPicture();
        else if (leaving.destination == Destination::StyleEntry)
            finishStyle();
        else
            listGroupEnd(leaving.destination, stack_[stack_.size() - 2].destination);
    }
    // The outermost group's paragraph format is still needed for a last paragraph without \par.
    if (last) {
        finish(leaving.paragraph);
        stack_.pop_back();
        return true;
    }
    stack_.pop_back();
    return false;
}

// The order matters: flushed bytes may be the paragraph's first content, and the last paragraph
// has to be delivered before its row is closed. Lists and pictures go last and are moved out, so
// they must not be used afterwards.
void Parser::finish(const ParagraphFormat& format)
{
    flushBytes();
    if (paragraphHasContent_) {
        flushRun();
        deliverParagraph(format);
    }
    closeRow();
    if (!documentLists_.empty())
        sink_.documentLists(std::move(documentLists_));
    if (!pictures_.empty())
        sink_.documentPictures(std::move(pictures_));
}

void Parser::controlWord(const Token& token)
{
    const bool star = std::exchange(starPending_, false);
    const ControlWord* word = findControlWord(token.name);
    // A style sheet marks its character styles `{\*\cs`.
    const bool styleMark = star && state().destination == Destination::StyleEntry &&
                           word != nullptr && word->id == WordId::CharacterStyle;
    // An unknown word is ignored but the text of its group stays, as in `{\foo text}`. With `\*`
    // in front the whole group is skipped, which is what the mark asks of a reader that does not
    // know the word. A known word that is no destination is treated the same way after a mark.
    if (word == nullptr || (star && word->kind != WordKind::Destination && !styleMark)) {
        if (star)
            enterSkip();
        return;
    }
    switch (state().destination) {
    // Losses are counted here just for words in body text, so a word repeated in a style
    // definition does not add to the count at this point.
    case Destination::Body:
        // A toggle or value set to "nothing" (\\outl0, \\cols1) drops nothing.
        if (word->loss != Loss::None &&
            ((word->kind != WordKind::Value && word->kind != WordKind::Toggle) ||
             !token.hasParameter || token.parameter != word->neutral))
            status_.losses.add(word->loss);
        bodyWord(*word, token);
        break;
    case Destination::FontTable:
        fontTableWord(*word, token);
        break;
    case Destination::ColorTable:
        colorTableWord(*word, token);
        break;
    case Destination::FieldInstruction:
        instructionWord(*word, token);
        break;
    case Destination::Alternative:
        if (word->kind == WordKind::Destination)
            enterDestination(*word);
        break;
    case Destination::Skip:
        break;
    case Destination::Picture:
        pictureWord(*word, token);
        break;
    case Destination::StyleSheet:
        break;
    case Destination::StyleEntry:
        styleWord(*word, token);
        break;
    // The list destinations, from the list table to the item labels, share one handler.
    default:
        listWord(*word, token);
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
    // Escaped characters are handled before the test for Body because other destinations need them
    // too: a field instruction has its backslashes written as `\\`.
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
    // A missing parameter reads as 0, so a bare \li clears the indent. Toggles look at the token
    // instead, because a bare \b means on and \b0 means off.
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
            chars.underlineStyle = underlineStyleOf(token.name);
            break;
        case WordId::Strike:
            chars.strike = on;
            break;
        // Superscript and subscript share one field, so the later word wins, and \super0 also ends
        // a subscript.
        case WordId::Superscript:
            chars.position = on ? VerticalPosition::Superscript : VerticalPosition::Normal;
            break;
        case WordId::Subscript:
            chars.position = on ? VerticalPosition::Subscript : VerticalPosition::Normal;
            break;
        case WordId::AllCaps:
            chars.allCaps = on;
            break;
        case WordId::SmallCaps:
            chars.smallCaps = on;
            break;
        case WordId::Hidden:
            chars.hidden = on;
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
    // Nested rows are flattened to text, so the end of one is simply the end of a paragraph.
    case WordId::Par:
    case WordId::NestRow:
        endParagraph();
        break;
    case WordId::Cell:
        endCell();
        break;
    case WordId::Row:
        endRow();
        break;
    // The break is noted after the paragraph before it has ended, so that it is left for the one
    // that follows.
    case WordId::Page:
        // A break after a paragraph mark starts no new paragraph of its own.
        if (paragraphHasContent_)
            endParagraph();
        pageBreakPending_ = true;
        break;
    case WordId::Sect:
        if (paragraphHasContent_)
            endParagraph();
        break;
    // Style 0 goes on last, over the emptied paragraph; applied earlier, its paragraph formatting
    // would be wiped. List membership and tab stops are dropped with the rest.
    case WordId::Pard:
        state().paragraph = {};
        state().nextTab = TabKind::Left;
        state().inTable = false;
        pnPending_ = false;
        pnContinuation_ = false;
        applyParagraphStyle(0, true);
        break;
    case WordId::Plain:
        // A link belongs to the field around the text, not to its format.
        chars = plainChars();
        break;
    case WordId::ParagraphStyle:
        applyParagraphStyle(param, false);
        break;
    case WordId::CharacterStyle:
        applyCharacterStyle(param);
        break;
    case WordId::AlignLeft:
        state().paragraph.alignment = Alignment::Left;
        break;
    case WordId::AlignRight:
        state().paragraph.alignment = Alignment::Right;
        break;
    case WordId::AlignCenter:
        state().paragraph.alignment = Alignment::Center;
        break;
    case WordId::AlignJustify:
        state().paragraph.alignment = Alignment::Justify;
        break;
    case WordId::UnderlineNone:
        chars.underline = false;
        break;
    case WordId::NoSuperSub:
        chars.position = VerticalPosition::Normal;
        break;
    case WordId::Raise:
    case WordId::Lower:
        chars.position = param <= 0                 ? VerticalPosition::Normal
                         : word.id == WordId::Raise ? VerticalPosition::Superscript
                                                    : VerticalPosition::Subscript;
        break;
    case WordId::Highlight:
        chars.highlight = std::max(param, 0);
        break;
    case WordId::CharShading:
        chars.shading = std::max(param, 0);
        break;
    case WordId::PageBreakBefore:
        state().paragraph.pageBreakBefore = true;
        break;
    case WordId::LeftIndent:
        state().paragraph.leftIndent = clampLength(param);
        break;
    case WordId::RightIndent:
        state().paragraph.rightIndent = clampLength(param);
        break;
    case WordId::FirstLineIndent:
        state().paragraph.firstLineIndent = clampLength(param);
        break;
    // Negative spacing becomes 0, unlike indents, where a negative first line makes a hanging
    // indent.
    case WordId::SpaceBefore:
        state().paragraph.spaceBefore = std::max(clampLength(param), 0);
        break;
    case WordId::SpaceAfter:
        state().paragraph.spaceAfter = std::max(clampLength(param), 0);
        break;
    // The sign is kept, because in RTF a negative value means exact spacing and a positive one a
    // minimum.
    case WordId::LineSpacing:
        state().paragraph.lineSpacing = clampLength(param);
        break;
    case WordId::LineSpacingMultiple:
        state().paragraph.lineSpacingMultiple = param != 0;
        break;
    case WordId::TabRight:
        state().nextTab = TabKind::Right;
        break;
    case WordId::TabCenter:
        state().nextTab = TabKind::Center;
        break;
    case WordId::TabDecimal:
        state().nextTab = TabKind::Decimal;
        break;
    case WordId::TabPosition:
        addTabStop(param);
        break;
    // The ceiling of 1 << 30 leaves room for the added one; \ls3 is stored as 4.
    case WordId::ListOverrideIndex:
        // Kept one up, so that \ls0, a real list, is not "no list".
        state().paragraph.list = std::clamp(param, 0, 1 << 30) + 1;
        break;
    // The clamped level can index an array of MaxListLevels entries.
    case WordId::ListLevelIndex:
        state().paragraph.listLevel = std::clamp(param, 0, MaxListLevels - 1);
        break;
    // The number comes from a counter of the parser, not of the group, so it goes on across
    // groups.
    case WordId::FootnoteNumber: {
        const std::string number = std::to_string(++footnoteNumber_);
        bodyBytes(number);
        break;
    }
    // \ansicpg wins in either order: read earlier it blocks these words, read later it replaces
    // their code page.
    case WordId::Mac:
    case WordId::Pc:
    case WordId::Pca:
        if (!codePageNamed_) {
            documentCodePage_ = word.id == WordId::Mac ? 10000 : word.id == WordId::Pc ? 437 : 850;
            codePagesChanged();
        }
        break;
    // An unknown code page number also falls back to Windows-1251 and still counts as named.
    case WordId::AnsiCodePage:
        // \ansicpg0 means "the system's code page", which for our users is Windows-1251.
        documentCodePage_ = isKnownCodePage(param) ? param : Windows1251;
        codePageNamed_ = true;
        codePagesChanged();
        break;
    case WordId::Font:
        chars.font = param;
        break;
    // The outermost state was created before this word could be read, so the current font has to
    // be set along with the default.
    case WordId::DefaultFont:
        defaultFont_ = param;
        chars.font = param;
        break;
    // \fs24 is 12 points; zero and negative sizes mean the default size.
    case WordId::FontSize:
        chars.sizeHalfPoints =
            param > 0 ? std::min(param, MaxSizeHalfPoints) : DefaultSizeHalfPoints;
        break;
    // Negative numbers become entry 0, because -1 is reserved for text without \cf.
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
        rowWord(word, param);
        break;
    }
}

void Parser::addTabStop(std::int32_t position)
{
    auto& tabs = state().paragraph.tabs;
    // The pending kind is used up even when the stop is then refused, so it cannot slip to a later
    // one. `\tqr\tx2880\tx4320` gives a right stop, then a left one.
    const TabStop stop{clampLength(position), std::exchange(state().nextTab, TabKind::Left)};
    if (tabs.size() < MaxTabStops && stop.position >= 0)
        tabs.push_back(stop);
}

// Changes the state of the group already open, so its closing brace brings back the parent's
// destination.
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
    case WordId::Field:
        break;
    case WordId::NestedRowProperties:
        state().nestedRowProperties = true;
        break;
    // Nested instructions share one buffer. If the outer one has 10 characters so far, the inner
    // starts at 10, and finishInstruction() cuts the buffer back to that length.
    case WordId::FieldInstruction:
        state().destination = Destination::FieldInstruction;
        state().instructionStart = std::uint32_t(instruction_.size());
        break;
    case WordId::AnsiAlternative:
        state().destination = Destination::Alternative;
        break;
    case WordId::StyleSheet:
        // One style sheet a document; another would make every style resolve again.
        if (styles_.empty())
            state().destination = Destination::StyleSheet;
        else
            enterSkip();
        break;
    case WordId::UnicodeAlternative:
        state().destination = Destination::Body;
        break;
    case WordId::Picture:
        state().destination = Destination::Picture;
        startPicture();
        break;
    // \shppict and \nonshppict hold the same picture in two forms, in sibling groups. The flags
    // live in the parser to outlast the first group: if its picture was taken, the second form is
    // skipped, otherwise it gets its turn.
    case WordId::ShapePicture:
        pictureAlternativeTaken_ = false;
        shapePictureFailed_ = false;
        state().shapePicture = true;
        break;
    case WordId::NonShapePicture:
        if (pictureAlternativeTaken_)
            enterSkip();
        break;
    // Destinations that nothing here handles are skipped whole, so their content does not leak
    // into the body as text.
    default:
        if (!enterListDestination(word))
            enterSkip();
        break;
    }
}

void Parser::instructionWord(const ControlWord& word, const Token& token)
{
    switch (word.id) {
    case WordId::Field:
        // A field inside another's instruction (a page number inside a table of
        // contents entry) shows its result in the text.
        state().destination = Destination::Body;
        break;
    case WordId::UnicodeChar:
        unicodeChar(token.hasParameter ? token.parameter : 0);
        break;
    case WordId::UnicodeSkip:
        state().unicodeSkip = std::max(token.parameter, 0);
        break;
    case WordId::Character:
        instructionChars(std::u16string_view(&word.character, 1));
        break;
    // A repeated \fldinst is ignored, since entering it again would move the start past text
    // already collected. Formatting words have no effect on an instruction.
    default:
        if (word.kind == WordKind::Destination && word.id != WordId::FieldInstruction)
            enterDestination(word);
        break;
    }
}

// `field` is the group around the instruction. A link set there is copied into the result group
// opened next, and ends when the field closes.
void Parser::finishInstruction(GroupState& field, std::uint32_t start)
{
    const std::u16string_view instruction =
        std::u16string_view(instruction_).substr(std::min<std::size_t>(start, instruction_.size()));
    // The index is taken after the push, so the first link is 1 and 0 stays free for "no link".
    if (auto target = hyperlinkTarget(instruction)) {
        links_.push_back(std::move(*target));
        field.chars.link = int(links_.size());
    } else {
        status_.losses.add(Loss::Fields);
    }
    // Gives the buffer back to an enclosing instruction. The bound matters because resize() with a
    // larger start would pad the buffer with null characters.
    instruction_.resize(std::min<std::size_t>(start, instruction_.size()));
}

// The count restarts at 0 so that the next unmatched closing brace ends this very group. Needs an
// open group.
void Parser::enterSkip()
{
    state().destination = Destination::Skip;
    skipNesting_ = 0;
}

} // namespace velmor::rtf::detail
