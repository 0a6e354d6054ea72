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

} // namespace
} // namespace velmor::text
