#pragma once
// Which encoding the bytes of a plain-text file are in. One rule for the
// editor's Open and for velmor-text:
//
// 1. A UTF-8 or UTF-16 byte-order mark wins when the rest decodes cleanly
//    under it; otherwise it is taken for text (a Windows-1251 file may well
//    begin with "яю", the bytes FF FE).
// 2. Valid UTF-8 that holds non-ASCII bytes is UTF-8, unless it holds no
//    two-byte character (no Latin, Cyrillic or Greek letter, which every
//    European UTF-8 text has) and uchardet takes it for a Cyrillic code page:
//    DOS-866 "сад" is valid UTF-8 of one Mongolian letter.
// 3. Otherwise uchardet chooses among Windows-1251, DOS-866 and KOI8-R; when
//    it names none of them, Windows-1251.
//
// A text whose first line is the cipher's marker is no language at all: its
// letters are shifted Windows-1251 bytes, so rule 3 takes it for Windows-1251.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmor::rtf {

enum class TextEncoding {
    Windows1251,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Dos866,
    Koi8R,
};

struct DetectedEncoding
{
    TextEncoding encoding = TextEncoding::Windows1251;
    // Bytes of the byte-order mark at the start, which is no part of the text.
    std::size_t bomLength = 0;
};

// The byte-order mark that `start` begins with, whether or not the rest fits it.
std::optional<DetectedEncoding> findByteOrderMark(std::string_view start);

// Whether `bytes` is valid UTF-8; with `cutOffIsValid`, a sequence that the
// end of `bytes` cuts off counts as valid.
bool isValidUtf8(std::string_view bytes, bool cutOffIsValid = false);

// Whether `rest`, the bytes after a byte-order mark, decode cleanly in its
// encoding. With `cutOffIsValid` the end of `rest` need not end a character.
bool decodesCleanly(std::string_view rest, TextEncoding encoding, bool cutOffIsValid = false);

// Rules 2 and 3 for bytes that hold at least one non-ASCII byte. With
// `cutOffIsValid`, `bytes` is a window of a longer input, and a character its
// end cuts off counts as valid.
TextEncoding detectContent(std::string_view bytes, bool cutOffIsValid = false);

// The whole rule over a whole input; an input of ASCII only is Windows-1251.
DetectedEncoding detectEncoding(std::string_view bytes);

} // namespace velmor::rtf
