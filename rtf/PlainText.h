#pragma once
// Plain-text files: how their bytes become the editor's text and back.
// The text uses CR LF between lines, as the editor's Text does.

#include "Document.h"
#include "EncodingDetection.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmor::rtf {

class Sink;

enum class LineEnds {
    CrLf,
    Lf,
};

struct DecodedText
{
    std::u16string text;
    TextEncoding encoding = TextEncoding::Windows1251;
    // Whether a byte-order mark stood before the text.
    bool byteOrderMark = false;
    // The line breaks the file used most: a lone LF against CR LF (and a lone
    // CR); a file without any counts as CR LF.
    LineEnds lineEnds = LineEnds::CrLf;
};

// In the encoding `detectEncoding` finds; the byte-order mark is no part of
// the text. Every line break (CR LF, a lone CR, a lone LF) comes out as CR LF.
DecodedText decodePlainText(std::string_view bytes);
// The same delivered to `sink` as paragraphs (see plainTextParagraphs), piece
// by piece, reporting the bytes read to its progress: the first lines come
// before a big file is decoded. The text it returns is empty;
// `finalLineBreak` tells whether the text ended with a line break, which
// starts no paragraph.
DecodedText decodePlainText(std::string_view bytes, Sink& sink, bool& finalLineBreak);

// `text` (lines separated by CR LF, a lone CR or a lone LF) in `encoding`, with
// `lineEnds`, after a byte-order mark when `byteOrderMark` is set. Nothing when
// the encoding cannot hold some character of the text.
std::optional<std::string> encodePlainText(std::u16string_view text, TextEncoding encoding,
                                           bool byteOrderMark, LineEnds lineEnds);

// Windows-1251 with CR LF line breaks; when the text holds a character outside
// Windows-1251, UTF-8 with a byte-order mark instead, so that nothing is lost.
// A lone CR or LF in `text` is written as CR LF too.
std::string encodePlainText(std::u16string_view text);

// UTF-8 of `text`; a lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string toUtf8(std::u16string_view text);

// One paragraph per line of `text` (split at CR LF, a lone CR or a lone LF),
// left-aligned, in the default format. NUL characters are left out.
Document plainTextDocument(std::u16string_view text);
// The same paragraphs, delivered to `sink` one by one.
void plainTextParagraphs(std::u16string_view text, Sink& sink);

} // namespace velmor::rtf
