#pragma once
// What a read had to leave out of the document. The editor holds text, runs and
// paragraph alignment only; when a file carries more, writing the editor's copy
// over it would throw that away, so the reader says what it dropped.

#include <cstdint>
#include <string>

namespace velmor::rtf {

enum class Loss : std::uint32_t {
    Pictures = 1u << 0,
    Objects = 1u << 1,
    Shapes = 1u << 2,
    Tables = 1u << 3,
    Footnotes = 1u << 4,
    HeadersFooters = 1u << 5,
    Comments = 1u << 6,
    Fields = 1u << 7,
    // Bytes in a code page we cannot decode, shown as U+FFFD.
    UndecodableText = 1u << 8,
};

class Losses
{
public:
    void add(Loss loss) { bits_ |= static_cast<std::uint32_t>(loss); }
    bool has(Loss loss) const { return (bits_ & static_cast<std::uint32_t>(loss)) != 0; }
    bool empty() const { return bits_ == 0; }
    std::uint32_t bits() const { return bits_; }

    // A Russian list for a message box, e.g. "рисунки, таблицы"; empty when nothing was lost.
    std::string describe() const;

    friend bool operator==(const Losses&, const Losses&) = default;

private:
    std::uint32_t bits_ = 0;
};

} // namespace velmor::rtf
