#include "Translit.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(TranslitCyr.size() == 66 && TranslitLatOut.size() == 66 &&
              TranslitLatIn.size() == 66);

constexpr CharMap ToLatin{positionMap(TranslitCyr, TranslitLatOut)};
constexpr CharMap FromLatin{positionMap(TranslitLatIn, TranslitCyr)};

} // namespace

Converted toLatin(std::u16string_view text)
{
    return {ToLatin.apply(text), {}};
}
Converted fromLatin(std::u16string_view text)
{
    return {FromLatin.apply(text), {}};
}

namespace bytes {
void toLatin(std::span<char> text)
{
    ToLatin.apply(text);
}
void fromLatin(std::span<char> text)
{
    FromLatin.apply(text);
}
} // namespace bytes

} // namespace velmor::convert
