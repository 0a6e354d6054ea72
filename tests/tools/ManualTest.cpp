// The manual page names every command and option the tool knows, in both of
// its languages, so that a new command cannot slip past it.

#include "Cli.h"
#include "Commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmor::text {
namespace {

std::string manualPage()
{
    std::ifstream in(VELMOR_MANUAL_DIR "/velmor-text.1.in");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How roff source writes a name: every hyphen as \-.
std::string inRoff(std::string_view name)
{
    std::string roff;
    for (const char c : name) {
        if (c == '-')
            roff += '\\';
        roff += c;
    }
    return roff;
}

TEST(Manual, NamesEveryCommandAndOptionInRussianAndEnglish)
{
    const std::string page = manualPage();
    const std::size_t english = page.find(".SH ENGLISH");
    ASSERT_NE(english, std::string::npos);
    const std::string russian = page.substr(0, english);
    const std::string inEnglish = page.substr(english);
    std::vector<std::string_view> names;
    for (const Command& command : commands())
        names.push_back(command.name);
    for (const std::string_view option :
         {"--encoding", "--input-encoding", "--output-encoding", "--version", "--help"}) {
        names.push_back(option);
        EXPECT_NE(helpText().find(option), std::string::npos) << option;
    }
    for (const std::string_view name : names) {
        EXPECT_NE(russian.find(inRoff(name)), std::string::npos) << name;
        EXPECT_NE(inEnglish.find(inRoff(name)), std::string::npos) << name;
    }
}

} // namespace
} // namespace velmor::text
