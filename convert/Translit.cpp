/*
 * Transliterates by one table lookup per character. Each direction has its own table, because the
 * Latin strings for writing and for reading differ.
 */
#include "Translit.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(TranslitCyr.size() == 66 && TranslitLatOut.size() == 66 &&
              TranslitLatIn.size() == 66);

constexpr ByteMap ToLatinBytes = positionMap(TranslitCyr, TranslitLatOut);
// Going there and back is not exact: ч is written as c, which reads as ц, and ё is written as e,
// which reads as е.
constexpr ByteMap FromLatinBytes = positionMap(TranslitLatIn, TranslitCyr);
using ToLatin = CharConversion<ToLatinBytes>;
using FromLatin = CharConversion<FromLatinBytes>;

} // namespace

Converted toLatin(std::u16string_view text)
{
    return {ToLatin::copy(text), {}};
}
Converted fromLatin(std::u16string_view text)
{
    return {FromLatin::copy(text), {}};
}

namespace inplace {
void toLatin(std::span<char> text)
{
    ToLatin::inPlace(text);
}
void fromLatin(std::span<char> text)
{
    FromLatin::inPlace(text);
}
void toLatin(std::span<char16_t> text)
{
    ToLatin::inPlace(text);
}
void fromLatin(std::span<char16_t> text)
{
    FromLatin::inPlace(text);
}
} // namespace inplace

} // namespace velmor::convert
