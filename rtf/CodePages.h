#pragma once
// Turning the bytes of an RTF file into UTF-16. Windows-1251 comes from our own
// table; every other code page a font or the header can name goes through glibc
// iconv. Code pages are named by number, as RTF names them (`\ansicpg1251`,
// `\cpg866`); a charset (`\fcharset204`) is first turned into its code page.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace velmor::rtf {

inline constexpr int Windows1251 = 1251;

// The code page of a Windows charset number, or 0 when the charset names none
// (DEFAULT_CHARSET, or a number we do not know).
int codePageOfCharset(int charset);

// Whether `codePage` is one we can decode.
bool isKnownCodePage(int codePage);

class ByteDecoder
{
public:
    virtual ~ByteDecoder() = default;

    // Single-byte decoders turn each byte on its own, through `table()`.
    virtual bool singleByte() const = 0;
    virtual const std::array<char16_t, 256>& table() const = 0;

    // Appends the characters of `bytes` to `out`; returns false when some bytes
    // could not be decoded (they become U+FFFD).
    virtual bool decode(std::string_view bytes, std::u16string& out) const = 0;
};

// Decoders by code page, made on first use and kept for one read. An unknown
// code page gets the Windows-1251 decoder.
class CodePageCache
{
public:
    CodePageCache();
    ~CodePageCache();

    const ByteDecoder& decoder(int codePage);

private:
    std::map<int, std::unique_ptr<ByteDecoder>> decoders_;
};

} // namespace velmor::rtf
