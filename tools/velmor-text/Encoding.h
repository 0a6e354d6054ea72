#pragma once
// Which encoding a plain-text input is in: the editor's rule (EncodingDetection.h).
// A stream cannot wait for its end, so it is judged from a bounded window: the
// first non-ASCII byte and the `window` bytes that start there, and a byte-order
// mark by the window after it. For an input shorter than the window that is the
// editor's rule exactly.

#include "EncodingDetection.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmor::text {

using Encoding = rtf::TextEncoding;

struct Detected
{
    Encoding encoding = Encoding::Windows1251;
    // Bytes of the byte-order mark at the start, which is no part of the text.
    std::size_t bomLength = 0;
};

// The byte-order mark that `start` (at least three bytes, or the whole input)
// begins with, whether or not the rest fits it.
std::optional<Detected> findBom(std::string_view start);

// The byte-order mark of `seen` when the bytes after it, up to `window` of
// them, decode cleanly in its encoding; `atEnd` tells that `seen` is all the
// input there is.
std::optional<Detected> trustedBom(std::string_view seen, bool atEnd, std::size_t window);

enum class Verdict {
    // `encoding` tells which.
    Decided,
    // Only ASCII so far: either encoding reads it the same.
    AsciiSoFar,
    // The window from the first non-ASCII byte is not complete yet, or it
    // ends where `seen` ends, inside a character: whether the input ends
    // there too decides.
    NeedMore,
};

struct Judgement
{
    Verdict verdict = Verdict::Decided;
    Encoding encoding = Encoding::Windows1251;
    // For NeedMore: how many bytes `seen` must hold to decide.
    std::size_t needed = 0;
};

// Judges text that follows any byte-order mark; `atEnd` tells that `seen` is
// all the input there is. A sequence that the window's end cuts off counts as
// valid, one that the input's end cuts off does not.
Judgement judgeContent(std::string_view seen, bool atEnd, std::size_t window);

// The editor's rule over a whole input.
Detected detectWhole(std::string_view bytes);

// The encoding of an input that holds nothing but ASCII. Both encodings read
// it alike, so nothing in it tells what to write when a command makes letters
// of it (eng-rus, from-latin): the user's locale decides, UTF-8 on a UTF-8
// system (LC_ALL, LC_CTYPE, LANG), else Windows-1251.
Encoding asciiOnlyEncoding();

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG, the first that is set)
// names UTF-8.
bool localeUsesUtf8();

} // namespace velmor::text
