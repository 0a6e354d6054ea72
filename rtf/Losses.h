#pragma once
// What a read had to leave out of the document or change in it. Writing the
// editor's copy over such a file would throw that away, so the reader counts
// every kind of thing it dropped, and whether the file itself was cut short.

#include <array>
#include <cstdint>
#include <string>

namespace velmor::rtf {

enum class Loss : std::uint8_t {
    None,
    // Pictures the editor cannot show (WMF, EMF, bitmaps): dropped.
    Pictures,
    // PNG or JPEG pictures past the size limit: refused.
    PicturesTooLarge,
    Objects,
    Shapes,
    // Rows of a table inside a table cell: flattened to text in that cell.
    Tables,
    Footnotes,
    HeadersFooters,
    Comments,
    // A field other than a hyperlink: its result stays as plain text.
    Fields,
    Lists,
    Bookmarks,
    // Bytes in a code page we cannot decode, shown as U+FFFD.
    UndecodableText,
    // A \bin block that claims more bytes than the file holds.
    BinaryPastEnd,
    // Underlines the editor cannot draw (double, thick, words only): shown single.
    UnderlineStyles,
    CharacterSpacing,
    TextEffects,
    BordersAndShading,
    TabLeaders,
    PageSetup,
    Count,
};

class Losses
{
public:
    static constexpr const char* TruncatedNotice =
        "Файл повреждён или обрезан: показано то, что удалось прочитать";

    void add(Loss loss, std::uint32_t times = 1);
    // Takes back one loss that turned out not to be one.
    void remove(Loss loss);
    std::uint32_t count(Loss loss) const { return counts_[std::size_t(loss)]; }
    bool has(Loss loss) const { return count(loss) != 0; }

    // The file ended before its last group closed.
    void markTruncated() { truncated_ = true; }
    bool truncated() const { return truncated_; }

    // Nothing dropped and the file whole: writing the document back keeps it.
    bool empty() const { return !truncated_ && kinds_ == 0; }

    // A Russian list of what was dropped, each kind with its count, e.g.
    // "рисунки (2), сноски (1)"; empty when nothing was. Truncation is not
    // in it: it has a message of its own, TruncatedNotice.
    std::string describe() const;

    friend bool operator==(const Losses&, const Losses&) = default;

private:
    std::array<std::uint32_t, std::size_t(Loss::Count)> counts_{};
    std::uint32_t kinds_ = 0;
    bool truncated_ = false;
};

} // namespace velmor::rtf
