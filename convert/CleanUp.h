#pragma once
// Runs of two or more spaces, commas or periods collapse to one character.
// Only runs of one and the same character count: ", ," and ".," stay.

#include "Converted.h"

#include <cstddef>
#include <span>

namespace velmor::convert {

constexpr bool collapses(char16_t ch)
{
    return ch == u' ' || ch == u',' || ch == u'.';
}

// The survivor of a run is its last character: the one whose format the
// result keeps, as `spans` tell. When nothing collapses, `spans` is empty.
Converted cleanUp(std::u16string_view text);

namespace inplace {

// Windows-1251 bytes cleaned in place, chunk by chunk: a run that goes on from
// one chunk into the next still collapses to one byte.
class CleanUp
{
public:
    // Cleans `chunk` in place and returns the length of what remains of it.
    std::size_t apply(std::span<char> chunk);

private:
    char last_ = '\0'; // the last byte kept; NUL never collapses
};

// A whole text in one piece; returns the new length.
std::size_t cleanUp(std::span<char> text);

} // namespace inplace
} // namespace velmor::convert
