#include "Cli.h"

#include "Commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace velmor::text {
namespace {

struct Outcome
{
    int status;
    std::string out;
    std::string errors;
};

Outcome runWith(std::vector<std::string_view> args, std::string_view input = "")
{
    MemorySource in(input);
    MemorySink out;
    std::ostringstream errors;
    const int status = runTool(args, in, out, errors, 1 << 20);
    return {status, out.bytes(), errors.str()};
}

TEST(CliTest, WrongCommandLinesAreUsageErrors)
{
    const std::vector<std::vector<std::string_view>> lines = {
        {},
        {"no-such-command"},
        {"upper", "a", "b"},
        {"--frobnicate"},
        {"upper", "--frobnicate"},
        {"-x", "upper"},
    };
    for (const auto& line : lines) {
        const Outcome outcome = runWith(line);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.errors.find("--help"), std::string::npos);
        EXPECT_TRUE(outcome.out.empty());
    }
}

TEST(CliTest, HelpListsEveryCommand)
{
    for (const std::string_view flag : {"--help", "-h"}) {
        const Outcome outcome = runWith({flag});
        EXPECT_EQ(outcome.status, 0);
        for (const Command& command : commands())
            EXPECT_NE(outcome.out.find("  " + std::string(command.name) + "\n"), std::string::npos)
                << command.name;
    }
}

TEST(CliTest, StandardInputByDefaultOrByDash)
{
    EXPECT_EQ(runWith({"upper"}, "abc").out, "ABC");
    EXPECT_EQ(runWith({"upper", "-"}, "abc").out, "ABC");
}

TEST(CliTest, FileErrorsAreInputErrors)
{
    for (const std::string_view file : {"/nonexistent/velmor-text", "/"}) {
        const Outcome outcome = runWith({"upper", file});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_NE(outcome.errors.find(std::string(file)), std::string::npos);
    }
    EXPECT_EQ(runWith({"rtf-to-text"}, "not rtf").status, 1);
    EXPECT_EQ(runWith({"decrypt"}, "not encrypted").status, 1);
}

} // namespace
} // namespace velmor::text
