/*
 * Turns the bytes of a plain text file into UTF-16 with CR LF line breaks, turns such text back
 * into bytes, and feeds its lines to a Sink as paragraphs. Decoding reports the encoding, the byte
 * order mark and the prevailing line ends beside the text, which are what encodePlainText() takes
 * to write the file in the same form. The line ends are counted on the raw bytes, because
 * withCrLf() evens them out. forEachLine() alone decides what a line break is, for that step and
 * for the paragraphs alike.
 */
#include "PlainText.h"

#include "CodePages.h"
#include "Cp1251.h"
#include "Sink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmor::rtf {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Decodes UTF-8; with `strict`, stops at the first malformed sequence and
// returns false, else puts U+FFFD for it and goes on.
bool decodeUtf8(std::string_view bytes, std::u16string& out, bool strict)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = std::uint8_t(bytes[i]);
        if (lead < 0x80) {
            out += char16_t(lead);
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no branch and leave the length 0, which is
        // malformed: they are continuation bytes or could only begin an overlong or too large
        // code.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        // A sequence cut off by the end of the input fails here, before the loop could read past
        // it.
        bool valid = length > 0 && i + std::size_t(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = std::uint8_t(bytes[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            // E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum refuses overlong forms: E0 80 AF gives 0x2F, below 0x800. Surrogates have no
        // place in UTF-8 either.
        valid = valid && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            if (strict)
                return false;
            // Only one byte is passed over, so that good text right after the fault is kept: E2 82
            // 41 gives two U+FFFD and then "A".
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
        i += std::size_t(length);
    }
    return true;
}

// Units are taken as they are, lone surrogates too; toUtf8() replaces those when the text is
// written.
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string out;
    out.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = std::uint8_t(bytes[i]);
        const auto second = std::uint8_t(bytes[i + 1]);
        out += bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    // An odd last byte is half a unit and shows as one U+FFFD.
    if (bytes.size() % 2 != 0)
        out += u'\uFFFD';
    return out;
}

// Takes a code up to 0x10FFFF that is no surrogate, which toUtf8() sees to. 0x20AC becomes E2 82
// AC.
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t code = text[i];
        const bool high = code >= 0xD800 && code <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // A lone surrogate has no UTF-8 form.
            code = 0xFFFD;
        }
        appendUtf8(out, code);
    }
    return out;
}

namespace {

// Calls `line` for each line of `text` and `lineBreak` between lines; a line
// break is CR LF, a lone CR or a lone LF.
template <typename Line, typename Break>
void forEachLine(std::u16string_view text, Line line, Break lineBreak)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        line(text.substr(start, i - start));
        lineBreak();
        // Steps over the LF of a CR LF, which would otherwise count as a second, empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Called even when nothing is left: "a\r\n" has the lines "a" and "", and an empty text has
    // one empty line.
    line(text.substr(start));
}

std::u16string withCrLf(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    forEachLine(
        text, [&](std::u16string_view line) { out += line; }, [&] { out += u"\r\n"; });
    return out;
}

} // namespace

namespace {

// Anything but Dos866 comes out as 20866, so Windows1251 has to be handled before this is asked,
// as both callers do.
int codePageOf(TextEncoding encoding)
{
    return encoding == TextEncoding::Dos866 ? 866 : 20866;
}

std::u16string decodeSingleByte(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1251)
        return cp1251::decode(bytes);
    CodePageCache cache;
    const auto& table = cache.decoder(codePageOf(encoding)).table();
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = table[std::uint8_t(bytes[i])];
    return out;
}

// Returns nothing at all when a single character has no byte in the encoding, so that no text is
// lost unnoticed.
std::optional<std::string> encodeSingleByte(std::u16string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1251) {
        if (!std::all_of(text.begin(), text.end(), cp1251::contains))
            return std::nullopt;
        return cp1251::encode(text);
    }
    CodePageCache cache;
    const auto& table = cache.decoder(codePageOf(encoding)).table();
    // The code page turned round: the byte for each UTF-16 unit, or -1 for none. 16 bits hold both
    // -1 and 255.
    std::vector<std::int16_t> byteOf(0x10000, -1);
    // Goes downward so that the lowest byte wins where two bytes stand for the same character.
    // Bytes that decode to U+FFFD are left out, so U+FFFD itself cannot be encoded.
    for (int b = 255; b >= 0; --b)
        if (table[std::size_t(b)] != u'\uFFFD')
            byteOf[table[std::size_t(b)]] = std::int16_t(b);
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::int16_t b = byteOf[text[i]];
        if (b < 0)
            return std::nullopt;
        out[i] = char(b);
    }
    return out;
}

// Counts LF with and without a CR before it; a lone CR counts for neither. A tie, as in "a\r\nb\n"
// or a text without breaks, gives CrLf.
LineEnds lineEndsOf(std::string_view bytes, std::size_t unitSize)
{
    std::size_t crLf = 0;
    std::size_t lf = 0;
    // For UTF-16 the low byte of CR and LF is all that differs from zero.
    for (std::size_t i = 0; i < bytes.size(); i += unitSize) {
        if (bytes[i] == '\n') {
            const bool afterCr = i >= unitSize && bytes[i - unitSize] == '\r';
            (afterCr ? crLf : lf) += 1;
        }
    }
    return lf > crLf ? LineEnds::Lf : LineEnds::CrLf;
}

} // namespace

DecodedText decodePlainText(std::string_view bytes)
{
    DecodedText result;
    const DetectedEncoding detected = detectEncoding(bytes);
    result.encoding = detected.encoding;
    result.byteOrderMark = detected.bomLength > 0;
    const std::string_view content = bytes.substr(detected.bomLength);
    std::u16string raw;
    switch (detected.encoding) {
    case TextEncoding::Utf8:
        // Not strict: malformed bytes show as U+FFFD and the rest of the file is still read.
        decodeUtf8(content, raw, false);
        result.lineEnds = lineEndsOf(content, 1);
        break;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: {
        const bool bigEndian = detected.encoding == TextEncoding::Utf16BigEndian;
        raw = decodeUtf16(content, bigEndian);
        result.lineEnds = lineEndsOf(content.substr(bigEndian ? 1 : 0), 2);
        break;
    }
    default:
        raw = decodeSingleByte(content, detected.encoding);
        result.lineEnds = lineEndsOf(content, 1);
        break;
    }
    result.text = withCrLf(raw);
    return result;
}

// The text goes to the sink, so the result is good only for its encoding, mark and line ends.
// finalLineBreak tells whether the file ended with a line break, which gets no paragraph of its
// own.
DecodedText decodePlainText(std::string_view bytes, Sink& sink, bool& finalLineBreak)
{
    finalLineBreak = false;
    // Every piece but the last ends with its line break, which is the break
    // before the next piece's first line; the last one's is the final one.
    auto deliver = [&](std::u16string text, bool last) {
        // "a\r\nb\r\n" makes two paragraphs and a final break; with the last CR LF left on, an
        // empty third paragraph would follow.
        if (text.ends_with(u"\r\n")) {
            text.resize(text.size() - 2);
            finalLineBreak = last;
        }
        plainTextParagraphs(text, sink);
    };
    const DetectedEncoding detected = detectEncoding(bytes);
    if (detected.encoding == TextEncoding::Utf16LittleEndian ||
        detected.encoding == TextEncoding::Utf16BigEndian) {
        // In UTF-16 a byte 0x0A may be half of another character, so the cut used below would not
        // do; the text is decoded whole and no progress is reported.
        DecodedText whole = decodePlainText(bytes);
        deliver(std::move(whole.text), true);
        return whole;
    }
    DecodedText result;
    result.encoding = detected.encoding;
    result.byteOrderMark = detected.bomLength > 0;
    const std::string_view content = bytes.substr(detected.bomLength);
    // Taken from the whole content, not from each piece, so that one answer holds for the file.
    result.lineEnds = lineEndsOf(content, 1);
    // Cut after a line feed, which is no part of any other character in
    // UTF-8 or a single-byte code page, and keeps CR LF together: the first
    // lines are delivered long before a big file is decoded.
    constexpr std::size_t Piece = std::size_t(1) << 20;
    // The loop does not run for an empty file, which still gets its one empty paragraph.
    if (content.empty())
        deliver(std::u16string(), true);
    for (std::size_t from = 0; from < content.size();) {
        // A piece runs to the first LF at least 1 MiB after its start; with no such LF the rest
        // goes as one piece.
        std::size_t to =
            from + Piece >= content.size() ? content.npos : content.find('\n', from + Piece);
        to = to == content.npos ? content.size() : to + 1;
        const std::string_view piece = content.substr(from, to - from);
        std::u16string raw;
        if (detected.encoding == TextEncoding::Utf8)
            decodeUtf8(piece, raw, false);
        else
            raw = decodeSingleByte(piece, detected.encoding);
        deliver(withCrLf(raw), to == content.size());
        from = to;
        // Counts the mark as well, so the last call reports the full size of the input.
        sink.progress(detected.bomLength + to);
    }
    return result;
}

// Only the single-byte encodings can fail, on a character they lack. They also ignore
// byteOrderMark.
std::optional<std::string> encodePlainText(std::u16string_view text, TextEncoding encoding,
                                           bool byteOrderMark, LineEnds lineEnds)
{
    std::u16string normalized = withCrLf(text);
    // After withCrLf() each CR has its LF behind it, so dropping the CRs leaves one LF for each
    // break, even where the text had a lone CR.
    if (lineEnds == LineEnds::Lf)
        std::erase(normalized, u'\r');
    std::string out;
    switch (encoding) {
    case TextEncoding::Utf8:
        if (byteOrderMark)
            out = Utf8Bom;
        out += toUtf8(normalized);
        return out;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian: {
        const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
        if (byteOrderMark)
            out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : normalized) {
            const char high = char(unit >> 8);
            const char low = char(unit & 0xFF);
            out += bigEndian ? high : low;
            out += bigEndian ? low : high;
        }
        return out;
    }
    default:
        return encodeSingleByte(normalized, encoding);
    }
}

// The whole text decides: one character outside Windows-1251 turns all of it to UTF-8, with the
// mark to tell the two apart.
std::string encodePlainText(std::u16string_view text)
{
    const std::u16string normalized = withCrLf(text);
    if (std::all_of(normalized.begin(), normalized.end(), cp1251::contains))
        return cp1251::encode(normalized);
    return std::string(Utf8Bom) + toUtf8(normalized);
}

void plainTextParagraphs(std::u16string_view text, Sink& sink)
{
    const ParagraphFormat plain;
    const CharFormat format;
    // Outside the lambda because `line` may point into it until the sink has taken the text; its
    // memory also serves the next such line.
    std::u16string kept;
    forEachLine(
        text,
        [&](std::u16string_view line) {
            // NUL is no text to an editor (the RTF reader drops it too).
            if (line.find(u'\0') != line.npos) {
                kept.assign(line);
                std::erase(kept, u'\0');
                line = kept;
            }
            // An empty line sends an empty text and then its paragraph end, so blank lines are
            // kept.
            sink.text(line, format);
            sink.endParagraph(plain);
        },
        [] {});
}

Document plainTextDocument(std::u16string_view text)
{
    DocumentBuilder builder;
    // The builder is a Sink too, so the paragraphs are split just as for a file; an empty text
    // gives one empty paragraph.
    plainTextParagraphs(text, builder);
    return builder.take();
}

} // namespace velmor::rtf
