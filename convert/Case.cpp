#include "Case.h"

#include "CharMap.h"

namespace velmor::convert {
namespace {

static_assert(SmallLetters.size() == 73 && CapitalLetters.size() == 73);

constexpr CharMap Upper{positionMap(SmallLetters, CapitalLetters)};
constexpr CharMap Lower{positionMap(CapitalLetters, SmallLetters)};

} // namespace

Converted upperCase(std::u16string_view text)
{
    return {Upper.apply(text), {}};
}
Converted lowerCase(std::u16string_view text)
{
    return {Lower.apply(text), {}};
}

namespace bytes {
void upperCase(std::span<char> text)
{
    Upper.apply(text);
}
void lowerCase(std::span<char> text)
{
    Lower.apply(text);
}
} // namespace bytes

} // namespace velmor::convert
