/*
 * Decodes bytes to UTF-16 by code page number. CodePageCache looks for a decoder it already has
 * and otherwise calls makeDecoder(), which finds the iconv name in the sorted table. Single-byte
 * pages are expanded once into a 256-entry table and need iconv no more, while multi-byte pages
 * keep their iconv handle. Windows-1251 is put in the cache by its constructor and also serves
 * every number that has no decoder.
 */
#include "CodePages.h"

#include "Cp1251.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace velmor::rtf {

namespace {

// `codePage` is the search key. A null iconvName marks a page that is known but not opened through
// iconv, which is the case for 1251. `multiByte` decides which decoder class makeDecoder() builds.
struct CodePageName
{
    int codePage;
    const char* iconvName;
    bool multiByte;
};

// Sorted by code page.
constexpr CodePageName codePageNames[] = {
    {437, "CP437", false},
    {850, "CP850", false},
    {852, "CP852", false},
    {855, "CP855", false},
    {857, "CP857", false},
    {860, "CP860", false},
    {861, "CP861", false},
    {862, "CP862", false},
    {863, "CP863", false},
    {864, "CP864", false},
    {865, "CP865", false},
    {866, "CP866", false},
    {869, "CP869", false},
    {874, "CP874", false},
    {932, "CP932", true},
    {936, "CP936", true},
    {949, "CP949", true},
    {950, "CP950", true},
    {1250, "CP1250", false},
    {1251, nullptr, false},
    {1252, "CP1252", false},
    {1253, "CP1253", false},
    {1254, "CP1254", false},
    {1255, "CP1255", false},
    {1256, "CP1256", false},
    {1257, "CP1257", false},
    {1258, "CP1258", false},
    {1361, "JOHAB", true},
    {10000, "MACINTOSH", false},
    {10001, "SHIFT_JIS", true},
    {10007, "MAC-CYRILLIC", false},
    {10017, "MAC-UK", false},
    {10029, "MAC-CENTRALEUROPE", false},
    {20866, "KOI8-R", false},
    {20932, "EUC-JP", true},
    {21866, "KOI8-U", false},
    {28591, "ISO-8859-1", false},
    {28592, "ISO-8859-2", false},
    {28593, "ISO-8859-3", false},
    {28594, "ISO-8859-4", false},
    {28595, "ISO-8859-5", false},
    {28596, "ISO-8859-6", false},
    {28597, "ISO-8859-7", false},
    {28598, "ISO-8859-8", false},
    {28599, "ISO-8859-9", false},
    {28603, "ISO-8859-13", false},
    {28605, "ISO-8859-15", false},
    {51932, "EUC-JP", true},
    {51949, "EUC-KR", true},
    {65001, "UTF-8", true},
};

// The binary search depends on the table's order. It stops at the first entry not below the key,
// so the number must still be compared: 1000 stops at 1250 and gives null.
const CodePageName* findCodePage(int codePage)
{
    const auto it =
        std::lower_bound(std::begin(codePageNames), std::end(codePageNames), codePage,
                         [](const CodePageName& entry, int key) { return entry.codePage < key; });
    return it != std::end(codePageNames) && it->codePage == codePage ? &*it : nullptr;
}

// A single-byte code page: one character per byte, from a table.
class TableDecoder final : public ByteDecoder
{
public:
    explicit TableDecoder(const std::array<char16_t, 256>& table) : table_(table) {}
    bool singleByte() const override { return true; }
    const std::array<char16_t, 256>& table() const override { return table_; }
    bool decode(std::string_view bytes, std::u16string& out) const override
    {
        // char may be signed, so without the cast a byte such as 0xC0 would become a negative
        // index.
        for (const char byte : bytes)
            out += table_[std::uint8_t(byte)];
        return true;
    }

private:
    std::array<char16_t, 256> table_;
};

std::array<char16_t, 256> cp1251Table()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = cp1251::toUnicode(std::uint8_t(byte));
    return table;
}

// One iconv conversion to UTF-16LE. Keeps the handle for the decoder's life.
class Iconv
{
public:
    // Naming the byte order keeps iconv from writing a byte order mark, and lets decode() join the
    // bytes the same way on every machine.
    explicit Iconv(const char* name) : handle_(iconv_open("UTF-16LE", name)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(handle_);
    }
    // A copy would close the same handle twice.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // iconv_open reports failure as -1, not as null.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Decodes `bytes` into `out`; a byte that starts no valid sequence becomes
    // U+FFFD and decoding goes on after it. Returns false when that happened.
    bool decode(std::string_view bytes, std::u16string& out)
    {
        bool clean = true;
        // Returns the conversion to its initial state, so nothing left from an earlier call
        // affects these bytes.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // iconv's signature wants a non-const pointer although it does not write to the input.
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        // Four output bytes for each input byte, and at least 64. The size need not be exact,
        // since a full buffer is emptied and used again.
        std::vector<char> buffer(std::max<std::size_t>(64, bytes.size() * 4));
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            // iconv moves `in` and `inLeft` past what it converted, even when it stops on an
            // error. The output made so far must therefore be kept before the error is looked at.
            const std::size_t result = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            const std::size_t produced = buffer.size() - outLeft;
            // The low byte comes first: 0x10 0x04 gives U+0410. A character beyond U+FFFF arrives
            // as two surrogate units and is appended as such.
            for (std::size_t i = 0; i + 1 < produced; i += 2)
                out += char16_t(std::uint8_t(buffer[i]) | (std::uint8_t(buffer[i + 1]) << 8));
            if (result != std::size_t(-1))
                break;
            // The buffer was full and has just been copied out, so the next pass carries on from
            // where `in` now stands.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end): one byte is lost.
            clean = false;
            out += u'\uFFFD';
            ++in;
            --inLeft;
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        return clean;
    }

private:
    iconv_t handle_;
};

// Decodes every byte value in a call of its own, so one entry cannot influence the next. A result
// that is not exactly one UTF-16 unit is treated like a failure.
std::array<char16_t, 256> iconvTable(Iconv& iconv)
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        std::u16string decoded;
        const char ch = char(byte);
        // Bytes the code page leaves unassigned keep their value, as Windows does.
        table[std::size_t(byte)] =
            iconv.decode(std::string_view(&ch, 1), decoded) && decoded.size() == 1 ? decoded[0]
                                                                                   : char16_t(byte);
    }
    return table;
}

// For pages where a character may take several bytes. The table holds just ASCII, 0x41 giving A,
// and U+FFFD from 0x80 up, so text must go through decode() with the bytes of a character kept
// together.
class MultiByteDecoder final : public ByteDecoder
{
public:
    explicit MultiByteDecoder(std::unique_ptr<Iconv> iconv) : iconv_(std::move(iconv))
    {
        for (int byte = 0; byte < 256; ++byte)
            table_[std::size_t(byte)] = char16_t(byte < 0x80 ? byte : 0xFFFD);
    }
    bool singleByte() const override { return false; }
    const std::array<char16_t, 256>& table() const override { return table_; }
    bool decode(std::string_view bytes, std::u16string& out) const override
    {
        // Though const, this changes the state of the shared iconv handle, so one decoder must not
        // be used by two threads at once.
        return iconv_->decode(bytes, out);
    }

private:
    std::unique_ptr<Iconv> iconv_;
    std::array<char16_t, 256> table_{};
};

// Returns null for an unknown number, for 1251, and for a name iconv cannot open; the cache
// replaces null with its Windows-1251 decoder.
std::unique_ptr<ByteDecoder> makeDecoder(int codePage)
{
    const CodePageName* entry = findCodePage(codePage);
    if (entry == nullptr || entry->iconvName == nullptr)
        return nullptr;
    auto iconv = std::make_unique<Iconv>(entry->iconvName);
    if (!iconv->valid())
        return nullptr;
    if (entry->multiByte)
        return std::make_unique<MultiByteDecoder>(std::move(iconv));
    // The table is copied into the decoder, so the iconv handle can be closed as this function
    // returns.
    return std::make_unique<TableDecoder>(iconvTable(*iconv));
}

} // namespace

// 204 gives 1251, and 178 to 181 share 1256. The 0 for other numbers is in no table row, so
// passing it on to CodePageCache::decoder() selects Windows-1251.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return 1252; // symbol fonts: their bytes are glyph numbers, not letters
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
    case 179:
    case 180:
    case 181:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// Looks at the table without opening iconv; 1251 counts as known although its iconv name is null.
bool isKnownCodePage(int codePage)
{
    return findCodePage(codePage) != nullptr;
}

// decoder() falls back on this entry with at(), which would throw if it were absent, so it must be
// there before the first lookup.
CodePageCache::CodePageCache()
{
    decoders_.emplace(Windows1251, std::make_unique<TableDecoder>(cp1251Table()));
}

CodePageCache::~CodePageCache() = default;

// The reference stays valid as long as the cache: adding to a map moves no other entries, and no
// entry is removed or replaced.
const ByteDecoder& CodePageCache::decoder(int codePage)
{
    auto it = decoders_.find(codePage);
    if (it == decoders_.end())
        it = decoders_.emplace(codePage, makeDecoder(codePage)).first;
    // A code page iconv cannot open is remembered as missing, so it is tried once.
    return it->second ? *it->second : *decoders_.at(Windows1251);
}

} // namespace velmor::rtf
