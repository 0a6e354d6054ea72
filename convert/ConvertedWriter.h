#pragma once
// Builds a Converted piece by piece: text appended to a string reserved once,
// sources gathered as spans that grow while each piece continues the last.

#include "Converted.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::convert {

class ConvertedWriter
{
public:
    explicit ConvertedWriter(std::size_t expectedLength) { out_.text.reserve(expectedLength); }

    // Input characters from .. from + length - 1, unchanged and in order.
    void copy(std::u16string_view input, std::size_t from, std::size_t length)
    {
        out_.text.append(input.data() + from, length);
        addSources(from, length, 1);
    }

    // One character, whose format is that of input character `from`.
    void put(char16_t ch, std::size_t from)
    {
        out_.text.push_back(ch);
        addSources(from, 1, 1);
    }

    void appendText(const char16_t* chars, std::size_t length) { out_.text.append(chars, length); }

    // The sources of the next `length` output characters: from, from + step, ...
    // They join the last span when they continue it. A span of one character
    // has no direction of its own yet and takes whichever step continues it.
    void addSources(std::size_t from, std::size_t length, std::int32_t step)
    {
        if (length == 0)
            return;
        if (!spans().empty()) {
            SourceSpan& last = spans().back();
            const std::int64_t gap = std::int64_t(from) - std::int64_t(last.inStart);
            const std::int64_t joint = last.length > 1 ? last.step : length > 1 ? step : gap;
            const bool stepsAgree =
                (last.length == 1 || last.step == joint) && (length == 1 || step == joint);
            if (joint >= -1 && joint <= 1 && stepsAgree &&
                gap == std::int64_t(last.length) * joint) {
                last.step = std::int32_t(joint);
                last.length += std::uint32_t(length);
                written_ += length;
                return;
            }
        }
        spans().push_back({std::uint32_t(written_), std::uint32_t(from), std::uint32_t(length),
                           length == 1 ? 1 : step});
        written_ += length;
    }

    // A result that took every character from its own place says so with no
    // spans at all.
    Converted finish(std::size_t inputLength)
    {
        const bool positionForPosition =
            out_.text.size() == inputLength &&
            (spans().empty() ||
             (spans().size() == 1 && spans()[0].inStart == 0 && spans()[0].step == 1));
        if (positionForPosition)
            spans().clear();
        return std::move(out_);
    }

private:
    std::vector<SourceSpan>& spans() { return out_.spans; }

    Converted out_;
    std::size_t written_ = 0;
};

} // namespace velmor::convert
