/*
 * Keeps a counter per kind of loss and renders the non-zero ones as one line of text. The number
 * of kinds in use is tracked beside the counters, so asking whether anything was lost needs no
 * scan. Adding and removing must therefore adjust both together.
 */
#include "Losses.h"

#include <limits>

namespace velmor::rtf {

namespace {

const char* nameOf(Loss loss)
{
    switch (loss) {
    case Loss::None:
    case Loss::Count:
        return "";
    case Loss::Pictures:
        return "рисунки WMF, EMF и других видов";
    case Loss::PicturesTooLarge:
        return "рисунки больше 64 МБ";
    case Loss::Objects:
        return "внедрённые объекты";
    case Loss::Shapes:
        return "фигуры и надписи";
    case Loss::Tables:
        return "строки вложенных таблиц (стали текстом)";
    case Loss::Footnotes:
        return "сноски";
    case Loss::HeadersFooters:
        return "колонтитулы";
    case Loss::Comments:
        return "примечания";
    case Loss::Fields:
        return "поля (оставлен их текст)";
    case Loss::Lists:
        return "нумерация списков";
    case Loss::Bookmarks:
        return "закладки";
    case Loss::UndecodableText:
        return "символы в неизвестной кодировке";
    case Loss::BinaryPastEnd:
        return "двоичные данные за концом файла";
    case Loss::UnderlineStyles:
        return "двойное и жирное подчёркивание (стало обычным)";
    case Loss::CharacterSpacing:
        return "разрядка и масштаб символов";
    case Loss::TextEffects:
        return "контур, тень и рельеф букв";
    case Loss::BordersAndShading:
        return "рамки и заливка абзацев";
    case Loss::TabLeaders:
        return "заполнители табуляции";
    case Loss::PageSetup:
        return "параметры страницы и разделов";
    }
    return "";
}

} // namespace

// The two enum markers are no real losses, and Loss::Count would index one past the array.
void Losses::add(Loss loss, std::uint32_t times)
{
    if (loss == Loss::None || loss == Loss::Count || times == 0)
        return;
    auto& count = counts_[std::size_t(loss)];
    // Counts kinds, not occurrences: it moves when a counter leaves zero, and back in remove()
    // when one returns there.
    if (count == 0)
        ++kinds_;
    // Stops at the maximum instead of wrapping round to a small number; comparing with the room
    // left avoids overflow in the test itself.
    count = times > std::numeric_limits<std::uint32_t>::max() - count
                ? std::numeric_limits<std::uint32_t>::max()
                : count + times;
}

void Losses::remove(Loss loss)
{
    // Taking back a loss that was not counted does nothing, since the unsigned counter would wrap
    // to its maximum.
    if (loss == Loss::None || loss == Loss::Count || counts_[std::size_t(loss)] == 0)
        return;
    if (--counts_[std::size_t(loss)] == 0)
        --kinds_;
}

std::string Losses::describe() const
{
    std::string text;
    // Starts past Loss::None; the order of the text is that of the enum.
    for (std::size_t kind = 1; kind < counts_.size(); ++kind) {
        if (counts_[kind] == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += nameOf(Loss(kind));
        text += " (";
        text += std::to_string(counts_[kind]);
        text += ')';
    }
    return text;
}

} // namespace velmor::rtf
