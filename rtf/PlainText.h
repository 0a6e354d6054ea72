#pragma once
// Plain-text files: how their bytes become the editor's text and back.
// The text uses CR LF between lines, as the editor's Text does.

#include "Document.h"

#include <string>
#include <string_view>

namespace velmor::rtf {

enum class TextEncoding {
    Windows1251,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

struct DecodedText
{
    std::u16string text;
    TextEncoding encoding = TextEncoding::Windows1251;
};

// A UTF-8 or UTF-16 byte-order mark wins (and is not part of the text); else
// valid UTF-8 holding non-ASCII bytes is UTF-8; else Windows-1251. Every line
// break (CR LF, a lone CR, a lone LF) comes out as CR LF.
DecodedText decodePlainText(std::string_view bytes);

// Windows-1251 with CR LF line breaks; when the text holds a character outside
// Windows-1251, UTF-8 with a byte-order mark instead, so that nothing is lost.
// A lone CR or LF in `text` is written as CR LF too.
std::string encodePlainText(std::u16string_view text);

// UTF-8 of `text`; a lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// One paragraph per line of `text` (split at CR LF, a lone CR or a lone LF),
// left-aligned, in the default format. NUL characters are left out.
Document plainTextDocument(std::u16string_view text);

} // namespace velmor::rtf
