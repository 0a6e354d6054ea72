#include "Parser.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace velmor::rtf::detail {

namespace {

ListNumbering numberingOfLevelFormat(std::int32_t format)
{
    switch (format) {
    case 1:
        return ListNumbering::UpperRoman;
    case 2:
        return ListNumbering::LowerRoman;
    case 3:
        return ListNumbering::UpperLetter;
    case 4:
        return ListNumbering::LowerLetter;
    case 23:
    case 255:
        return ListNumbering::Bullet;
    default:
        return ListNumbering::Decimal;
    }
}

// Bullets from symbol fonts are private-use characters or Latin-1 look-alikes.
std::u16string normalBullet(std::u16string text)
{
    for (char16_t& ch : text) {
        if (ch == u'\uF0B7' || ch == u'\u00B7')
            ch = u'\u2022';
        else if (ch == u'\uF0A7')
            ch = u'\u25AA';
        else if (ch == u'\uF0D8')
            ch = u'\u27A2';
        else if (ch >= u'\uF020' && ch <= u'\uF0FF')
            ch = u'\u2022';
    }
    return text;
}

// A level's text is its length, then characters where those below 10 stand
// for the numbers of levels. The editor shows one number: what comes before
// the first and after the last is the label's prefix and suffix.
void applyLevelText(ListLevel& level, std::u16string_view text)
{
    if (text.empty())
        return;
    text = text.substr(1, std::min<std::size_t>(text[0], text.size() - 1));
    const auto isNumber = [](char16_t ch) { return ch < 10; };
    const auto first = std::find_if(text.begin(), text.end(), isNumber);
    if (level.numbering == ListNumbering::Bullet || first == text.end()) {
        std::u16string bullet;
        std::copy_if(text.begin(), text.end(), std::back_inserter(bullet),
                     [&](char16_t ch) { return !isNumber(ch); });
        level.prefix = normalBullet(bullet);
        level.suffix.clear();
        level.numbering = ListNumbering::Bullet;
        return;
    }
    const auto last = std::find_if(text.rbegin(), text.rend(), isNumber).base();
    level.prefix.assign(text.begin(), first);
    level.suffix.assign(last, text.end());
}

} // namespace

bool Parser::enterListDestination(const ControlWord& word)
{
    Destination destination;
    switch (word.id) {
    case WordId::ListTable:
        destination = Destination::ListTable;
        break;
    case WordId::ListDefinition:
        destination = Destination::ListDefinition;
        listDefinition_ = {};
        listDefinitionId_ = 0;
        break;
    case WordId::ListLevelDefinition:
        destination = Destination::ListLevelDefinition;
        levelDefinition_ = {};
        levelText_.clear();
        break;
    case WordId::LevelText:
        destination = Destination::LevelText;
        levelText_.clear();
        break;
    case WordId::ListOverrideTable:
        destination = Destination::ListOverrideTable;
        break;
    case WordId::ListOverride:
        destination = Destination::ListOverride;
        overrideListId_ = 0;
        overrideNumber_ = 0;
        break;
    case WordId::ListLabel:
        destination = Destination::ListLabel;
        labelText_.clear();
        labelProps_ = state().chars;
        break;
    case WordId::PnDefinition:
        destination = Destination::PnDefinition;
        pnLevel_ = {.numbering = ListNumbering::Decimal};
        pnLevelIndex_ = 0;
        pnContinuation_ = false;
        break;
    case WordId::PnTextBefore:
        destination = Destination::PnTextBefore;
        break;
    case WordId::PnTextAfter:
        destination = Destination::PnTextAfter;
        break;
    default:
        return false;
    }
    state().destination = destination;
    return true;
}

void Parser::listWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    const Destination destination = state().destination;
    switch (word.id) {
    case WordId::LevelFormat:
        if (destination == Destination::ListLevelDefinition)
            levelDefinition_.numbering = numberingOfLevelFormat(param);
        break;
    case WordId::LevelStart:
        if (destination == Destination::ListLevelDefinition)
            levelDefinition_.start = std::clamp(param, 0, 32767);
        break;
    case WordId::ListId:
        if (destination == Destination::ListDefinition)
            listDefinitionId_ = param;
        else if (destination == Destination::ListOverride)
            overrideListId_ = param;
        break;
    case WordId::ListOverrideIndex:
        if (destination == Destination::ListOverride)
            overrideNumber_ = param;
        break;
    case WordId::PnLevelBody:
        pnLevelIndex_ = 0;
        break;
    case WordId::PnLevelContinue:
        pnContinuation_ = true;
        break;
    case WordId::PnLevelBullet:
        pnLevelIndex_ = 0;
        pnLevel_.numbering = ListNumbering::Bullet;
        break;
    case WordId::PnLevel:
        pnLevelIndex_ = std::clamp(param - 1, 0, MaxListLevels - 1);
        break;
    case WordId::PnDecimal:
        pnLevel_.numbering = ListNumbering::Decimal;
        break;
    case WordId::PnUpperLetter:
        pnLevel_.numbering = ListNumbering::UpperLetter;
        break;
    case WordId::PnLowerLetter:
        pnLevel_.numbering = ListNumbering::LowerLetter;
        break;
    case WordId::PnUpperRoman:
        pnLevel_.numbering = ListNumbering::UpperRoman;
        break;
    case WordId::PnLowerRoman:
        pnLevel_.numbering = ListNumbering::LowerRoman;
        break;
    case WordId::PnStart:
        pnLevel_.start = std::clamp(param, 0, 32767);
        break;
    case WordId::UnicodeChar:
        unicodeChar(param);
        break;
    case WordId::UnicodeSkip:
        state().unicodeSkip = std::max(param, 0);
        break;
    case WordId::Character:
        listChars(std::u16string_view(&word.character, 1));
        break;
    default:
        if (word.kind == WordKind::Destination)
            enterDestination(word);
        break;
    }
}

void Parser::listGroupEnd(Destination leaving, Destination parent)
{
    switch (leaving) {
    case Destination::ListLevelDefinition:
        if (parent == Destination::ListDefinition &&
            listDefinition_.levels.size() < std::size_t(MaxListLevels)) {
            applyLevelText(levelDefinition_, levelText_);
            listDefinition_.levels.push_back(std::move(levelDefinition_));
        }
        break;
    case Destination::ListDefinition:
        if (!listDefinition_.levels.empty())
            listDefinitions_[listDefinitionId_] = std::move(listDefinition_);
        break;
    case Destination::ListOverride:
        listOverrides_[overrideNumber_] = overrideListId_;
        break;
    case Destination::PnDefinition:
        if (pnLevel_.numbering == ListNumbering::Bullet)
            pnLevel_.prefix = normalBullet(pnLevel_.prefix);
        pnPending_ = !pnContinuation_;
        break;
    default:
        break;
    }
}

// Characters for the list destinations; false when the current one is none of them.
bool Parser::listChars(std::u16string_view chars)
{
    switch (state().destination) {
    case Destination::LevelText:
        if (levelText_.size() < 64)
            levelText_.append(chars.substr(0, 64));
        return true;
    case Destination::ListLabel:
        if (labelText_.size() < 64)
            labelText_.append(chars.substr(0, 64));
        return true;
    case Destination::PnTextBefore:
        if (pnLevel_.prefix.size() < 32)
            pnLevel_.prefix.append(chars.substr(0, 32));
        return true;
    case Destination::PnTextAfter:
        if (pnLevel_.suffix.size() < 32)
            pnLevel_.suffix.append(chars.substr(0, 32));
        return true;
    default:
        return false;
    }
}

void Parser::listHexByte(std::uint8_t byte)
{
    // The length and the number places are bytes below the text's range.
    if (byte < 0x20) {
        const char16_t ch = byte;
        listChars(std::u16string_view(&ch, 1));
        return;
    }
    const char ch = char(byte);
    text(std::string_view(&ch, 1));
}

bool Parser::isListItem() const
{
    const int number = stack_.back().paragraph.list - 1;
    if (number >= 0) {
        const auto it = listOverrides_.find(number);
        if (it != listOverrides_.end() && listDefinitions_.contains(it->second))
            return true;
    }
    return pnPending_;
}

void Parser::settleLabel(bool paragraphEnds)
{
    std::u16string label = std::move(labelText_);
    labelText_.clear();
    if (isListItem())
        return;
    // Not a list we keep: the label stays as the text it was.
    while (!label.empty() && paragraphEnds && label.back() == u'\t')
        label.pop_back();
    if (label.empty())
        return;
    flushBytes();
    flushRun();
    sink_.text(label, resolve(labelProps_));
    paragraphHasContent_ = true;
}

// The index (1-based) of the document list the paragraph is an item of, or 0.
int Parser::documentList(const ParagraphFormat& format)
{
    const bool pn = pnPending_;
    pnPending_ = false;
    // A paragraph without a number of its own inside the list leaves it open.
    const bool continuesPn = std::exchange(pnContinuation_, false)
                                 ? previousWasPnItem_
                                 : std::exchange(previousWasPnItem_, false);
    if (format.list > 0) {
        const auto override = listOverrides_.find(format.list - 1);
        if (override != listOverrides_.end()) {
            const auto definition = listDefinitions_.find(override->second);
            if (definition != listDefinitions_.end()) {
                auto [it, added] = documentListOfOverride_.try_emplace(format.list, 0);
                if (added) {
                    documentLists_.push_back(definition->second);
                    it->second = int(documentLists_.size());
                }
                return it->second;
            }
        }
        status_.losses.add(Loss::Lists);
    }
    if (!pn)
        return 0;
    // Old-style numbering is stated paragraph by paragraph: neighbours with
    // the same numbering at a level are one list.
    previousWasPnItem_ = true;
    const auto level = std::size_t(pnLevelIndex_);
    if (continuesPn && pnList_ > 0) {
        List& list = documentLists_[std::size_t(pnList_ - 1)];
        if (list.levels.size() <= level)
            list.levels.resize(level + 1, pnLevel_);
        if (list.levels[level] == pnLevel_)
            return pnList_;
    }
    List list;
    list.levels.resize(level + 1, pnLevel_);
    documentLists_.push_back(std::move(list));
    pnList_ = int(documentLists_.size());
    return pnList_;
}

} // namespace velmor::rtf::detail
