#pragma once
// What a selection conversion returns: the new text, and for every character
// of it the input character whose format it takes over, so that the editor can
// write the result back run by run and keep each character's own formatting.
//
// The sources come as spans, not one index a character: a whole mirrored text
// is one reversed span and a cleaned-up text one forward span a collapsed run,
// so the map costs next to nothing beside the text itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::convert {

// Output characters outStart .. outStart + length - 1 came from the input
// characters inStart + k * step, k = 0 .. length - 1. A step of 0 gives every
// character of the span one and the same source.
struct SourceSpan
{
    std::uint32_t outStart = 0;
    std::uint32_t inStart = 0;
    std::uint32_t length = 0;
    std::int32_t step = 1;

    friend bool operator==(const SourceSpan&, const SourceSpan&) = default;
};

struct Converted
{
    std::u16string text;
    // The spans tile the text in order: the first starts at output 0, each
    // starts where the one before ends, and two neighbours never continue one
    // another (they would be one span). Empty means "position for position":
    // the text has the input's length and character i came from input
    // character i.
    std::vector<SourceSpan> spans;
};

// Walks the output positions 0, 1, 2, ... in order and gives each one's source
// in constant time. Positions past the last span map to themselves, as all
// positions do when there are no spans.
class SourceCursor
{
public:
    explicit SourceCursor(std::span<const SourceSpan> spans) : spans_(spans) {}

    std::uint32_t next()
    {
        while (left_ == 0 && index_ < spans_.size()) {
            const SourceSpan& span = spans_[index_++];
            source_ = std::int64_t(span.inStart);
            step_ = span.step;
            left_ = span.length;
        }
        const std::uint32_t position = position_++;
        if (left_ == 0)
            return position;
        --left_;
        const std::int64_t source = source_;
        source_ += step_;
        return std::uint32_t(source);
    }

private:
    std::span<const SourceSpan> spans_;
    std::size_t index_ = 0;
    std::uint32_t position_ = 0;
    std::uint32_t left_ = 0;
    std::int64_t source_ = 0;
    std::int32_t step_ = 0;
};

// A selection conversion sees the selected text alone, line breaks as CR LF.
using SelectionConversion = Converted (*)(std::u16string_view);

} // namespace velmor::convert
