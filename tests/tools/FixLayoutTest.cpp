#include "Cli.h"

#include "Speller.h"
#include "TextSamples.h"
#include "support/Dictionaries.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmor::text {
namespace {

std::string fixLayout(std::string_view input)
{
    MemorySource in(input);
    MemorySink out;
    std::ostringstream errors;
    const std::vector<std::string_view> args = {"fix-layout"};
    EXPECT_EQ(runTool(args, in, out, errors, 1 << 20), 0) << errors.str();
    return out.bytes();
}

TEST(FixLayoutCommandTest, FixesTheWrongWordsAndKeepsTheEncoding)
{
    const spell::Speller speller;
    VELMOR_REQUIRE_DICTIONARIES(speller);
    const std::string typed = "Ghbdtn, rfr ltkf? Руддщ Alex\r\nвторая строка\n";
    const std::string meant = "Привет, как дела? Hello Alex\r\nвторая строка\n";
    EXPECT_EQ(fixLayout(typed), meant);
    EXPECT_EQ(fixLayout(test::cp1251(typed)), test::cp1251(meant));
    EXPECT_EQ(fixLayout("\xEF\xBB\xBF" + typed), "\xEF\xBB\xBF" + meant);
    // ASCII in, Cyrillic out: the locale's encoding, Windows-1251 under C.
    EXPECT_EQ(fixLayout("Ghbdtn"), test::cp1251("Привет"));
}

TEST(FixLayoutCommandTest, ALongInputComesOutWholeInEachEncoding)
{
    const spell::Speller speller;
    VELMOR_REQUIRE_DICTIONARIES(speller);
    // Longer than the blocks the command works in: characters of two bytes
    // and line ends of two characters fall across their edges, and the last
    // line is longer than a block.
    std::string typed;
    std::string meant;
    for (int i = 0; i < 20000; ++i) {
        typed += i % 3 != 0 ? "строка ghbdtn, да\n" : "Руддщ мир\r\n";
        meant += i % 3 != 0 ? "строка привет, да\n" : "Hello мир\r\n";
    }
    for (int i = 0; i < 40000; ++i) {
        typed += "ghbdtn ";
        meant += "привет ";
    }
    EXPECT_EQ(fixLayout(typed), meant);
    const auto utf16 = [](const std::string& utf8) {
        return "\xFF\xFE" + test::encoded(test::fromUtf8(utf8), Encoding::Utf16LittleEndian);
    };
    EXPECT_EQ(fixLayout(utf16(typed)), utf16(meant));
}

} // namespace
} // namespace velmor::text
