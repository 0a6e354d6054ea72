// Named styles: the style sheet's paragraph (\s) and character (\cs) styles,
// each with its \sbasedon chain, give their formatting to the paragraphs and
// text that name them, and the document's own formatting wins over them, as in
// Word and LibreOffice. The editor keeps the formatting, not the styles'
// names: its document has no styles.

#include "Parser.h"

#include <algorithm>
#include <utility>

namespace velmor::rtf::detail {

namespace {

// The words a style definition passes on; the rest (its name, \snext, ...)
// say nothing about how its text looks.
bool formatsInStyle(WordId id)
{
    switch (id) {
    case WordId::Bold:
    case WordId::Italic:
    case WordId::Underline:
    case WordId::Strike:
    case WordId::Superscript:
    case WordId::Subscript:
    case WordId::AllCaps:
    case WordId::SmallCaps:
    case WordId::Hidden:
    case WordId::Plain:
    case WordId::UnderlineNone:
    case WordId::NoSuperSub:
    case WordId::Raise:
    case WordId::Lower:
    case WordId::Highlight:
    case WordId::CharShading:
    case WordId::Font:
    case WordId::FontSize:
    case WordId::ForeColor:
    case WordId::AlignLeft:
    case WordId::AlignRight:
    case WordId::AlignCenter:
    case WordId::AlignJustify:
    case WordId::PageBreakBefore:
    case WordId::LeftIndent:
    case WordId::RightIndent:
    case WordId::FirstLineIndent:
    case WordId::SpaceBefore:
    case WordId::SpaceAfter:
    case WordId::LineSpacing:
    case WordId::LineSpacingMultiple:
    case WordId::TabRight:
    case WordId::TabCenter:
    case WordId::TabDecimal:
    case WordId::TabPosition:
    case WordId::ListOverrideIndex:
    case WordId::ListLevelIndex:
        return true;
    default:
        return false;
    }
}

// Takes into `target` each of `members` in which `stated` differs from
// `base`: what the document states itself over what a style gives.
template <class T, class... Members>
void takeStated(T& target, const T& stated, const T& base, Members... members)
{
    ((stated.*members != base.*members ? void(target.*members = stated.*members) : void()), ...);
}

void takeStatedChars(CharProps& target, const CharProps& stated, const CharProps& base)
{
    using C = CharProps;
    takeStated(target, stated, base, &C::font, &C::sizeHalfPoints, &C::color, &C::bold, &C::italic,
               &C::underline, &C::strike, &C::underlineStyle, &C::position, &C::allCaps,
               &C::smallCaps, &C::hidden, &C::highlight, &C::shading);
}

void takeStatedParagraph(ParagraphFormat& target, const ParagraphFormat& stated,
                         const ParagraphFormat& base)
{
    using P = ParagraphFormat;
    takeStated(target, stated, base, &P::alignment, &P::leftIndent, &P::rightIndent,
               &P::firstLineIndent, &P::spaceBefore, &P::spaceAfter, &P::lineSpacing,
               &P::lineSpacingMultiple, &P::pageBreakBefore, &P::tabs, &P::list, &P::listLevel);
}

} // namespace

void Parser::startStyle()
{
    state().destination = Destination::StyleEntry;
    // Word writes its Normal style without \s0.
    styleIndex_ = 0;
    styleDef_ = {};
}

void Parser::styleWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    switch (word.id) {
    case WordId::ParagraphStyle:
        styleIndex_ = param;
        return;
    case WordId::CharacterStyle:
        styleIndex_ = param;
        styleDef_.character = true;
        return;
    case WordId::StyleBasedOn:
        styleDef_.basedOn = param;
        return;
    default:
        break;
    }
    if (word.kind == WordKind::Destination) {
        enterSkip();
        return;
    }
    if (styleDef_.words.size() < MaxStyleWords &&
        (formatsInStyle(word.id) || word.loss != Loss::None))
        styleDef_.words.push_back({&word, param, token.hasParameter});
}

void Parser::finishStyle()
{
    if (styles_.size() < MaxStyles || styles_.contains(styleIndex_))
        styles_[styleIndex_] = std::move(styleDef_);
    styleDef_ = {};
    // Nothing is resolved before the body, which comes after the style sheet.
    resolvedStyles_.clear();
}

const ResolvedStyle* Parser::resolvedStyle(int index, bool paragraphStyle)
{
    if (styles_.empty())
        return nullptr;
    const auto style = styles_.find(index);
    if (style == styles_.end() || (paragraphStyle && style->second.character))
        return nullptr;
    if (const auto known = resolvedStyles_.find(index); known != resolvedStyles_.end())
        return &known->second;

    std::vector<const StyleDef*> chain{&style->second};
    for (int base = style->second.basedOn; int(chain.size()) < MaxStyleChain && base != index;) {
        const auto next = styles_.find(base);
        if (next == styles_.end() ||
            std::find(chain.begin(), chain.end(), &next->second) != chain.end())
            break;
        chain.push_back(&next->second);
        base = next->second.basedOn;
    }

    // The words act on a group state of their own, in the place of the current
    // one, so that the body's word handling serves the styles too.
    GroupState saved = std::exchange(
        state(), GroupState{.chars = {.font = StyleDefaultFont}, .paragraphStyle = index});
    ResolvedStyle resolved;
    resolvingStyle_ = true;
    for (auto def = chain.rbegin(); def != chain.rend(); ++def) {
        for (const StyleWord& stated : (*def)->words) {
            const ControlWord& word = *stated.word;
            const bool neutral = (word.kind == WordKind::Value || word.kind == WordKind::Toggle) &&
                                 stated.hasParameter && stated.parameter == word.neutral;
            if (word.loss != Loss::None && !neutral &&
                std::find(resolved.losses.begin(), resolved.losses.end(), word.loss) ==
                    resolved.losses.end())
                resolved.losses.push_back(word.loss);
            if (formatsInStyle(word.id)) {
                Token token;
                token.kind = TokenKind::ControlWord;
                token.name = word.name;
                token.parameter = stated.parameter;
                token.hasParameter = stated.hasParameter;
                bodyWord(word, token);
            }
        }
    }
    resolvingStyle_ = false;
    resolved.chars = state().chars;
    resolved.paragraph = state().paragraph;
    state() = std::move(saved);
    return &resolvedStyles_.emplace(index, std::move(resolved)).first->second;
}

// What a style gives the text, with the document's default font where it names
// none; without a style, the defaults.
CharProps Parser::styleChars(const ResolvedStyle* style) const
{
    CharProps chars = style != nullptr ? style->chars : CharProps{};
    if (style == nullptr || chars.font == StyleDefaultFont)
        chars.font = defaultFont_;
    return chars;
}

// The character formatting \plain gives: the defaults, then the paragraph style's.
CharProps Parser::plainChars()
{
    CharProps chars = resolvingStyle_ ? CharProps{.font = StyleDefaultFont}
                                      : styleChars(resolvedStyle(state().paragraphStyle, true));
    chars.link = state().chars.link;
    return chars;
}

// The paragraph comes to style `index`: what it and its text had from the style
// before gives way to the new style's, what the document stated stays. After
// \pard the paragraph states nothing of its own yet.
void Parser::applyParagraphStyle(int index, bool paragraphReset)
{
    if (resolvingStyle_)
        return;
    const ResolvedStyle* from = resolvedStyle(state().paragraphStyle, true);
    const ResolvedStyle* to = resolvedStyle(index, true);
    GroupState& group = state();
    group.paragraphStyle = index;
    if (from == nullptr && to == nullptr)
        return;
    CharProps chars = styleChars(to);
    takeStatedChars(chars, group.chars, styleChars(from));
    chars.link = group.chars.link;
    chars.picture = group.chars.picture;
    group.chars = chars;

    ParagraphFormat paragraph = to != nullptr ? to->paragraph : ParagraphFormat{};
    if (!paragraphReset)
        takeStatedParagraph(paragraph, group.paragraph,
                            from != nullptr ? from->paragraph : ParagraphFormat{});
    group.paragraph = std::move(paragraph);
    if (to != nullptr)
        for (const Loss loss : to->losses)
            status_.losses.add(loss);
}

void Parser::applyCharacterStyle(int index)
{
    if (resolvingStyle_)
        return;
    const ResolvedStyle* style = resolvedStyle(index, false);
    if (style == nullptr)
        return;
    takeStatedChars(state().chars, styleChars(style), styleChars(nullptr));
    for (const Loss loss : style->losses)
        status_.losses.add(loss);
}

} // namespace velmor::rtf::detail
