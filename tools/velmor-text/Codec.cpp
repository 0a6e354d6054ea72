/*
 * Converts between encoded bytes and UTF-16, one small class per kind of encoding, chosen by
 * makeDecoder and makeEncoder. Both directions append to `out`, so a text can be converted chunk
 * by chunk. A decoder may hold the start of a character between calls, so it serves one input, and
 * the last call must pass `end` as true. A byte that is not valid UTF-8 becomes an escape unit:
 * the UTF-8 encoder turns it back into that byte, while encoders for single-byte code pages throw
 * a ToolError.
 */
#include "Codec.h"

#include "CodePages.h"
#include "Cp1251.h"
#include "EncodingChoice.h"
#include "Errors.h"
#include "PlainText.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace velmor::text {
namespace {

// Each byte gives exactly one unit, so nothing is carried between calls and the `end` argument is
// ignored.
class Cp1251Decoder final : public Decoder
{
public:
    void decode(std::string_view bytes, bool, std::u16string& out) override
    {
        const std::size_t old = out.size();
        out.resize(old + bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            out[old + i] = cp1251::toUnicode(std::uint8_t(bytes[i]));
    }
};

// Codes from 0x10000 up become a surrogate pair. For U+1F600 the offset is 0xF600; its upper bits
// 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
void appendCode(char32_t code, std::u16string& out)
{
    if (code >= 0x10000) {
        const char32_t offset = code - 0x10000;
        out += char16_t(0xD800 + (offset >> 10));
        out += char16_t(0xDC00 + (offset & 0x3FF));
    } else {
        out += char16_t(code);
    }
}

// Decodes UTF-8 whose characters may be cut anywhere between chunks. Between calls carry_ is
// either empty or the beginning of a character that more bytes could still complete.
class Utf8Decoder final : public Decoder
{
public:
    void decode(std::string_view bytes, bool end, std::u16string& out) override
    {
        if (!carry_.empty()) {
            // A character is at most four bytes, so three more finish any cut-off one.
            const std::string joined = carry_ + std::string(bytes.substr(0, 3));
            const Utf8Char ch = readUtf8(joined);
            // Still incomplete means that fewer than three bytes came, so `joined` holds the whole
            // chunk and returning loses none of it.
            if (ch.status == Utf8Status::Incomplete && !end) {
                carry_ = joined;
                return;
            }
            if (ch.status == Utf8Status::Valid) {
                appendCode(ch.code, out);
                // Skips only the bytes this chunk contributed. With D0 carried and 9F 41 arriving,
                // the length is 2 and one byte is removed, leaving 41 for decodeRest.
                bytes.remove_prefix(ch.length - carry_.size());
            } else {
                // The bytes after a lead are continuation bytes, each invalid alone.
                for (const char c : carry_)
                    out += escapeByte(std::uint8_t(c));
            }
            carry_.clear();
        }
        decodeRest(bytes, end, out);
    }

private:
    void decodeRest(std::string_view bytes, bool end, std::u16string& out)
    {
        // Enough for the whole chunk, since no UTF-8 sequence gives more units than it has bytes.
        out.reserve(out.size() + bytes.size());
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto byte = std::uint8_t(bytes[i]);
            if (byte < 0x80) {
                out += char16_t(byte);
                ++i;
                continue;
            }
            const Utf8Char ch = readUtf8(bytes.substr(i));
            // With more input to come, the unfinished tail waits in carry_. At the end of the
            // input it falls through and is escaped byte by byte.
            if (ch.status == Utf8Status::Incomplete && !end) {
                carry_.assign(bytes.substr(i));
                return;
            }
            if (ch.status == Utf8Status::Valid)
                appendCode(ch.code, out);
            else
                out += escapeByte(byte);
            // After a bad byte reading resumes at the very next one, so a valid character right
            // behind it is still found.
            i += ch.status == Utf8Status::Valid ? ch.length : 1;
        }
    }

    std::string carry_;
};

// Joins bytes into units without checking surrogates. A chunk may end in the middle of a unit; the
// lone byte then waits in odd_.
class Utf16Decoder final : public Decoder
{
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    void decode(std::string_view bytes, bool end, std::u16string& out) override
    {
        std::size_t i = 0;
        // The held byte takes the first new one as its partner, and the loop starts at 1 to stay
        // aligned. In little-endian order the chunks 1F and 04 30 04 give 0x041F and 0x0430.
        if (odd_ && !bytes.empty()) {
            out += unit(std::uint8_t(*odd_), std::uint8_t(bytes[0]));
            odd_.reset();
            i = 1;
        }
        out.reserve(out.size() + bytes.size() / 2);
        for (; i + 1 < bytes.size(); i += 2)
            out += unit(std::uint8_t(bytes[i]), std::uint8_t(bytes[i + 1]));
        if (i < bytes.size())
            odd_ = bytes[i];
        // Half a unit at the very end becomes U+FFFD, so unlike a bad UTF-8 byte it cannot be
        // written back as it was.
        if (end && odd_) {
            out += u'\uFFFD';
            odd_.reset();
        }
    }

private:
    char16_t unit(std::uint8_t first, std::uint8_t second) const
    {
        return bigEndian_ ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }

    bool bigEndian_;
    std::optional<char> odd_;
};

// Copies runs of ordinary text through rtf::toUtf8 and writes each escape unit as the raw byte in
// its low eight bits. No state is kept between calls, so both halves of a surrogate pair must come
// in the same call.
class Utf8Encoder final : public Encoder
{
public:
    void encode(std::u16string_view text, std::string& out) override
    {
        // Start of the run not yet written; each escape unit ends one run and the next begins
        // right after it.
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // After a high surrogate, a low one is the second half of a character.
            const bool pairHalf = i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
            if (isEscapedByte(text[i]) && !pairHalf) {
                out += rtf::toUtf8(text.substr(start, i - start));
                out += char(text[i] & 0xFF);
                start = i + 1;
            }
        }
        out += rtf::toUtf8(text.substr(start));
    }
};

class Utf16Encoder final : public Encoder
{
public:
    explicit Utf16Encoder(bool bigEndian) : bigEndian_(bigEndian) {}

    void encode(std::u16string_view text, std::string& out) override
    {
        const std::size_t old = out.size();
        out.resize(old + text.size() * 2);
        // Taken after the resize, which may have moved the buffer.
        char* at = out.data() + old;
        for (const char16_t unit : text) {
            const char high = char(unit >> 8);
            const char low = char(unit & 0xFF);
            *at++ = bigEndian_ ? high : low;
            *at++ = bigEndian_ ? low : high;
        }
    }

private:
    bool bigEndian_;
};

// An escape unit stands for a stray input byte, not a character, so it gets a message about the
// text instead of a code.
[[noreturn]] void unencodable(char16_t unit, const std::string& target)
{
    if (isEscapedByte(unit))
        throw ToolError("текст не читается как UTF-8, и записать его в кодировке " + target +
                        " нельзя");
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(unit));
    throw ToolError(std::string("символ ") + code + " нельзя записать в кодировке " + target);
}

// Goes through Windows-1251 whatever the target is: the character's byte there is passed to rule_,
// which gives the byte to write. A character that Windows-1251 lacks is therefore refused.
class ByteEncoder final : public Encoder
{
public:
    ByteEncoder(ByteRule rule, std::string_view target) : rule_(rule), target_(target) {}

    void encode(std::u16string_view text, std::string& out) override
    {
        const std::size_t old = out.size();
        // Lengthened before any character is checked, so after an exception the part beyond the
        // old end must not be used.
        out.resize(old + text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int byte = cp1251::fromUnicode(text[i]);
            if (byte < 0)
                unencodable(text[i], target_);
            out[old + i] = char(rule_(std::uint8_t(byte)));
        }
    }

private:
    ByteRule rule_;
    std::string target_;
};

// A single-byte code page read from the table that iconv gives for it.
const std::array<char16_t, 256>& codePageTable(Encoding encoding)
{
    // The tables are copied out of temporary caches into statics, both on the first call, so
    // references to them hold for later calls.
    static const std::array<char16_t, 256> dos866 = rtf::CodePageCache().decoder(866).table();
    static const std::array<char16_t, 256> koi8r = rtf::CodePageCache().decoder(20866).table();
    // Anything but Dos866 gets the KOI8-R table, so callers must pass one of these two.
    return encoding == Encoding::Dos866 ? dos866 : koi8r;
}

class TableDecoder final : public Decoder
{
public:
    explicit TableDecoder(const std::array<char16_t, 256>& table) : table_(table) {}

    void decode(std::string_view bytes, bool, std::u16string& out) override
    {
        const std::size_t old = out.size();
        out.resize(old + bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            out[old + i] = table_[std::uint8_t(bytes[i])];
    }

private:
    // Not a copy: the table must outlive the decoder, as the statics of codePageTable do.
    const std::array<char16_t, 256>& table_;
};

class TableEncoder final : public Encoder
{
public:
    TableEncoder(const std::array<char16_t, 256>& table, std::string_view target) : target_(target)
    {
        // Counting down lets the lowest byte win when several decode to the same unit, because
        // later assignments overwrite earlier ones.
        for (int byte = 255; byte >= 0; --byte)
            bytes_[table[std::size_t(byte)]] = char(byte);
    }

    void encode(std::u16string_view text, std::string& out) override
    {
        out.reserve(out.size() + text.size());
        for (const char16_t unit : text) {
            const auto found = bytes_.find(unit);
            // An escape unit is refused even if the table happens to contain its value, so a stray
            // byte is never written as a character.
            if (found == bytes_.end() || isEscapedByte(unit))
                unencodable(unit, target_);
            out += found->second;
        }
    }

private:
    std::unordered_map<char16_t, char> bytes_;
    std::string target_;
};

} // namespace

std::unique_ptr<Decoder> makeDecoder(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1251:
        return std::make_unique<Cp1251Decoder>();
    case Encoding::Utf8:
        return std::make_unique<Utf8Decoder>();
    case Encoding::Utf16LittleEndian:
        return std::make_unique<Utf16Decoder>(false);
    case Encoding::Utf16BigEndian:
        return std::make_unique<Utf16Decoder>(true);
    case Encoding::Dos866:
    case Encoding::Koi8R:
        return std::make_unique<TableDecoder>(codePageTable(encoding));
    }
    // Reached only by a value that none of the cases names.
    return nullptr;
}

// The encoders write no byte-order mark; a caller that wants one puts it into `out` first.
std::unique_ptr<Encoder> makeEncoder(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1251:
        // The identity rule turns the general byte encoder into plain Windows-1251.
        return makeByteEncoder([](std::uint8_t b) { return b; }, "Windows-1251");
    case Encoding::Utf8:
        return std::make_unique<Utf8Encoder>();
    case Encoding::Utf16LittleEndian:
        return std::make_unique<Utf16Encoder>(false);
    case Encoding::Utf16BigEndian:
        return std::make_unique<Utf16Encoder>(true);
    case Encoding::Dos866:
    case Encoding::Koi8R:
        return std::make_unique<TableEncoder>(codePageTable(encoding), encodingName(encoding));
    }
    return nullptr;
}

// `rule` receives a Windows-1251 byte and returns the one to write; `target` only names the
// encoding in error messages.
std::unique_ptr<Encoder> makeByteEncoder(ByteRule rule, std::string_view target)
{
    return std::make_unique<ByteEncoder>(rule, target);
}

} // namespace velmor::text
