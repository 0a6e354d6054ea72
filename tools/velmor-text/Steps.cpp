/*
 * Wraps the library's in-place conversions as TextStep objects, each with a form for Windows-1251
 * bytes and one for UTF-16 units. Most are stateless function pairs bound at compile time, so
 * their factories differ only in template arguments. The clean-up alone can shorten its text, and
 * it remembers the last unit kept, so it needs its own object per stream and the chunks in order.
 */
#include "Steps.h"

#include "Case.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "Keyboard.h"
#include "Translit.h"

namespace velmor::text {
namespace {

using BytesInPlace = void (*)(std::span<char>);
using UnitsInPlace = void (*)(std::span<char16_t>);

template <BytesInPlace Bytes, UnitsInPlace Units> class OneForOne final : public TextStep
{
public:
    std::size_t bytes(std::span<char> text) override
    {
        Bytes(text);
        return text.size();
    }
    std::size_t units(std::span<char16_t> text) override
    {
        Units(text);
        return text.size();
    }
};

template <BytesInPlace Bytes, UnitsInPlace Units> std::unique_ptr<TextStep> make()
{
    return std::make_unique<OneForOne<Bytes, Units>>();
}

void unchanged(std::span<char16_t>) {}

class CleanUpStep final : public TextStep
{
public:
    std::size_t bytes(std::span<char> text) override { return bytes_.apply(text); }

    // UTF-16 streams: a run that goes on into the next chunk collapses too.
    std::size_t units(std::span<char16_t> text) override
    {
        // `kept` never passes the reading position, so no unit is overwritten before it is read.
        // Where a space collapses, "a", two spaces and "b" give a length of 3.
        std::size_t kept = 0;
        for (const char16_t c : text) {
            if (c == lastUnit_ && convert::collapses(c))
                continue;
            text[kept++] = c;
            lastUnit_ = c;
        }
        return kept;
    }

    // Lets StreamRun use bytes() on UTF-8 without decoding when the output encoding is the same.
    bool asciiOnly() const override { return true; }

private:
    convert::inplace::CleanUp bytes_;
    char16_t lastUnit_ = u'\0';
};

} // namespace

namespace in = convert::inplace;

std::unique_ptr<TextStep> rusToEngStep()
{
    // The name appears twice because each template parameter's type picks its own overload, bytes
    // first and UTF-16 second.
    return make<in::rusToEng, in::rusToEng>();
}
std::unique_ptr<TextStep> engToRusStep()
{
    return make<in::engToRus, in::engToRus>();
}
std::unique_ptr<TextStep> layoutSwapStep()
{
    return make<in::layoutReverse, in::layoutReverse>();
}
std::unique_ptr<TextStep> toLatinStep()
{
    return make<in::toLatin, in::toLatin>();
}
std::unique_ptr<TextStep> fromLatinStep()
{
    return make<in::fromLatin, in::fromLatin>();
}
std::unique_ptr<TextStep> upperCaseStep()
{
    return make<in::upperCase, in::upperCase>();
}
std::unique_ptr<TextStep> lowerCaseStep()
{
    return make<in::lowerCase, in::lowerCase>();
}
std::unique_ptr<TextStep> cleanUpStep()
{
    return std::make_unique<CleanUpStep>();
}
std::unique_ptr<TextStep> toDos866Step()
{
    return make<in::ansiToAscii, unchanged>();
}
std::unique_ptr<TextStep> toWindows1251Step()
{
    return make<in::asciiToAnsi, unchanged>();
}

} // namespace velmor::text
