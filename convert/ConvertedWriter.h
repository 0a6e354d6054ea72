#pragma once
// Builds a Converted character by character. Characters and their sources
// gather in small buffers that stay in the cache and are appended in blocks:
// each output string is written once, with no zero-filling pass before it.

#include "Converted.h"

#include <cstddef>

namespace velmor::convert {

class ConvertedWriter
{
public:
    explicit ConvertedWriter(std::size_t expectedLength)
    {
        out_.text.reserve(expectedLength);
        out_.source.reserve(expectedLength);
    }

    void put(char16_t ch, std::size_t from)
    {
        chars_[pending_] = ch;
        sources_[pending_] = std::uint32_t(from);
        if (++pending_ == Block)
            flush();
    }

    // Gives the character written last another source.
    void setLastSource(std::size_t from)
    {
        if (pending_ > 0)
            sources_[pending_ - 1] = std::uint32_t(from);
        else
            out_.source.back() = std::uint32_t(from);
    }

    Converted finish()
    {
        flush();
        return std::move(out_);
    }

private:
    static constexpr std::size_t Block = 1024;

    void flush()
    {
        out_.text.append(chars_, pending_);
        out_.source.insert(out_.source.end(), sources_, sources_ + pending_);
        pending_ = 0;
    }

    Converted out_;
    std::size_t pending_ = 0;
    char16_t chars_[Block];
    std::uint32_t sources_[Block];
};

} // namespace velmor::convert
