#include "Losses.h"

#include <array>
#include <utility>

namespace velmor::rtf {

std::string Losses::describe() const
{
    static constexpr std::array<std::pair<Loss, const char*>, 9> names = {{
        {Loss::Pictures, "рисунки"},
        {Loss::Objects, "внедрённые объекты"},
        {Loss::Shapes, "фигуры и надписи"},
        {Loss::Tables, "структура таблиц"},
        {Loss::Footnotes, "сноски"},
        {Loss::HeadersFooters, "колонтитулы"},
        {Loss::Comments, "примечания"},
        {Loss::Fields, "поля и ссылки"},
        {Loss::UndecodableText, "символы в неизвестной кодировке"},
    }};
    std::string text;
    for (const auto& [loss, name] : names) {
        if (!has(loss))
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

} // namespace velmor::rtf
