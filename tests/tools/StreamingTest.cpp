#include "Streaming.h"

#include "Case.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "Errors.h"
#include "Keyboard.h"
#include "TextSamples.h"
#include "Translit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velmor::text {
namespace {

using test::fromUtf8;

// What each streaming command does to a whole text, from the library's
// UTF-16 conversions; the code pages are checked on their own below.
struct Reference
{
    std::string_view command;
    std::u16string (*convert)(std::u16string_view);
};

const std::vector<Reference> References = {
    {"rus-eng", [](std::u16string_view t) { return convert::rusToEng(t).text; }},
    {"eng-rus", [](std::u16string_view t) { return convert::engToRus(t).text; }},
    {"layout-swap", [](std::u16string_view t) { return convert::layoutReverse(t).text; }},
    {"to-latin", [](std::u16string_view t) { return convert::toLatin(t).text; }},
    {"from-latin", [](std::u16string_view t) { return convert::fromLatin(t).text; }},
    {"upper", [](std::u16string_view t) { return convert::upperCase(t).text; }},
    {"lower", [](std::u16string_view t) { return convert::lowerCase(t).text; }},
    {"cleanup", [](std::u16string_view t) { return convert::cleanUp(t).text; }},
};

// Runs of spaces, commas and periods that chunk boundaries cut at every
// offset, letters of both scripts and both layouts, CR LF and lone LF.
const std::string Sample = "Привет, мир!  Hello,, world...\r\n"
                           "Вася    Vas^ [note] ёлка Ghbdtn,,,,,\n"
                           "ЁЛКА ПАЛКА .......       x";

std::string run(std::string_view command, std::string_view input, std::size_t chunkSize,
                std::size_t maxRead = SIZE_MAX, bool file = true)
{
    MemorySource in(input, maxRead, file);
    MemorySink out;
    streamCommand(*findCommand(command), in, out, chunkSize);
    return out.bytes();
}

struct Form
{
    const char* name;
    Encoding encoding;
    std::string bom;
};

const std::vector<Form> Forms = {
    {"Windows-1251", Encoding::Windows1251, ""},
    {"UTF-8", Encoding::Utf8, ""},
    {"UTF-8 with BOM", Encoding::Utf8, "\xEF\xBB\xBF"},
    {"UTF-16 LE", Encoding::Utf16LittleEndian, "\xFF\xFE"},
    {"UTF-16 BE", Encoding::Utf16BigEndian, "\xFE\xFF"},
};

TEST(StreamingTest, EveryChunkingGivesTheWholeTextConversionInTheSameEncoding)
{
    std::u16string text = fromUtf8(Sample + Sample + Sample);
    for (const Form& form : Forms) {
        // Unicode forms carry a character Windows-1251 lacks, which must pass.
        const std::u16string input =
            form.encoding == Encoding::Windows1251 ? text : text + u" \U0001F600 é";
        const std::string bytes = form.bom + test::encoded(input, form.encoding);
        for (const Reference& reference : References) {
            const std::string expected =
                form.bom + test::encoded(reference.convert(input), form.encoding);
            for (const std::size_t chunk : {4, 5, 7, 16, 1 << 20})
                for (const std::size_t maxRead : {std::size_t(1), SIZE_MAX})
                    ASSERT_EQ(run(reference.command, bytes, chunk, maxRead), expected)
                        << form.name << ' ' << reference.command << " chunk " << chunk;
        }
    }
}

TEST(StreamingTest, CodePagesMoveBytesOfByteInputAndWriteUnicodeInTheCodePage)
{
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const std::string privet866 = "\x8F\xE0\xA8\xA2\xA5\xE2";
    for (const std::size_t chunk : {4, 1 << 20}) {
        EXPECT_EQ(run("to-866", privet, chunk), privet866);
        EXPECT_EQ(run("to-1251", privet866, chunk), privet);
        // Unicode text holds real letters: written in the code page, BOM dropped.
        EXPECT_EQ(run("to-866", "Привет", chunk), privet866);
        EXPECT_EQ(run("to-866", "\xEF\xBB\xBFПривет", chunk), privet866);
        EXPECT_EQ(run("to-1251", "Привет", chunk), privet);
        EXPECT_EQ(run("to-1251", "\xFF\xFE\x1F\x04", chunk), "\xCF");
    }
    // «Ёлка» — ура: the quote, Ё and the dash are no letters to move and
    // come back changed; the rest returns.
    const std::string there = run("to-866", test::cp1251("«Ёлка» — ура"), 4);
    EXPECT_EQ(run("to-1251", there, 4), test::cp1251("лилка» Ч ура"));
}

TEST(StreamingTest, CodePageRefusesUnicodeItCannotWrite)
{
    EXPECT_THROW(run("to-866", "Привет \xF0\x9F\x98\x80", 4), ToolError);
    // UTF-8 by its first window; the byte after it was never a character.
    EXPECT_THROW(run("to-1251", "\xD0\x9F\xD0\x9F\xFF", 4), ToolError);
}

// A long ASCII start. The commands that keep ASCII write it and wait for the
// first non-ASCII byte. The others must know the encoding first: a file is
// read ahead, a pipe is judged from its first window.
TEST(StreamingTest, AsciiStartLongerThanTheWindow)
{
    const std::string head(40, 'x');
    const std::string input = head + "Привет";
    for (const bool file : {true, false}) {
        EXPECT_EQ(run("upper", input, 8, SIZE_MAX, file), std::string(40, 'X') + "ПРИВЕТ");
        EXPECT_EQ(run("rus-eng", input, 8, SIZE_MAX, file), head + "Ghbdtn");
    }

    std::string cyrillicHead;
    for (int i = 0; i < 40; ++i)
        cyrillicHead += "ч";
    for (const std::size_t maxRead : {std::size_t(3), SIZE_MAX}) {
        EXPECT_EQ(run("eng-rus", input, 8, maxRead), cyrillicHead + "Привет");
        EXPECT_EQ(run("layout-swap", input, 8, maxRead), cyrillicHead + "Ghbdtn");
        // Windows-1251 after the ASCII start: x is э there, byte 0xFD.
        EXPECT_EQ(run("from-latin", head + "\xCF\xF0", 8, maxRead),
                  std::string(40, '\xFD') + "\xCF\xF0");
    }

    const std::string asWindows1251 =
        cp1251::encode(convert::layoutReverse(cp1251::decode(input)).text);
    EXPECT_EQ(run("layout-swap", input, 8, SIZE_MAX, false), asWindows1251);
}

TEST(StreamingTest, MalformedByteBeyondTheWindowPassesUnchanged)
{
    const std::string input = "Привет" + std::string(20, ' ') + "\xFF" + "мир\xD0";
    EXPECT_EQ(run("upper", input, 8), "ПРИВЕТ" + std::string(20, ' ') + "\xFF" + "МИР\xD0");
    EXPECT_EQ(run("cleanup", input, 8), "Привет \xFFмир\xD0");
}

std::string readFixture(const std::string& name)
{
    std::ifstream in(std::string(VELMOR_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A window that ends exactly where the input ends, inside a character: the
// input's end cuts it off, so the text is not UTF-8, as one whole chunk
// would judge it; the stream must look past the window's end to tell.
TEST(StreamingTest, WindowEndingWithTheInputInsideACharacter)
{
    // "Сё Я" in Windows-1251 is valid UTF-8 up to its last byte, a lead byte.
    const std::string input = test::cp1251("Сё Я");
    for (const bool file : {true, false})
        for (const std::size_t maxRead : {std::size_t(1), SIZE_MAX})
            EXPECT_EQ(run("lower", input, 4, maxRead, file), test::cp1251("сё я"));

    // Found by fuzzing: read through a pipe in single bytes with a five-byte window.
    const std::string found = readFixture("window-ends-at-input-end.bin");
    ASSERT_EQ(found.size(), 5u);
    for (const Command& command : commands()) {
        if (command.kind == CommandKind::Stream) {
            EXPECT_EQ(run(command.name, found, 5, 1, false), run(command.name, found, 1 << 20))
                << command.name;
        }
    }
}

// An endless source of text: the first output must come while only a few
// chunks have been read, and no write may hold more than a few chunks.
class CountingSource final : public ByteSource
{
public:
    CountingSource(std::string pattern, std::size_t total)
        : pattern_(std::move(pattern)), total_(total)
    {
    }
    std::size_t read(std::span<char> buffer) override
    {
        const std::size_t n = std::min(buffer.size(), total_ - delivered_);
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = pattern_[(delivered_ + i) % pattern_.size()];
        delivered_ += n;
        return n;
    }
    std::size_t delivered() const { return delivered_; }

private:
    std::string pattern_;
    std::size_t total_;
    std::size_t delivered_ = 0;
};

class WatchingSink final : public ByteSink
{
public:
    explicit WatchingSink(const CountingSource& source) : source_(source) {}
    void write(std::string_view bytes) override
    {
        if (readAtFirstWrite_ == 0 && !bytes.empty())
            readAtFirstWrite_ = source_.delivered();
        largestWrite_ = std::max(largestWrite_, bytes.size());
        total_ += bytes.size();
    }
    std::size_t readAtFirstWrite_ = 0;
    std::size_t largestWrite_ = 0;
    std::size_t total_ = 0;

private:
    const CountingSource& source_;
};

TEST(StreamingTest, MemoryStaysBoundedByAFewChunks)
{
    constexpr std::size_t Chunk = 4096;
    for (const std::string& pattern :
         {test::cp1251("Привет,,  мир. "), std::string("Привет,,  мир. ")}) {
        for (const char* command : {"rus-eng", "cleanup", "to-866"}) {
            CountingSource in(pattern, 200 * Chunk);
            WatchingSink out(in);
            streamCommand(*findCommand(command), in, out, Chunk);
            EXPECT_LE(out.readAtFirstWrite_, 2 * Chunk) << command;
            EXPECT_LE(out.largestWrite_, 6 * Chunk) << command;
            EXPECT_GT(out.total_, 100 * Chunk) << command;
        }
    }
}

} // namespace
} // namespace velmor::text
