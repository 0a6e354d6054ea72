#include "RtfCommands.h"

#include "Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor::text {
namespace {

TEST(RtfCommandsTest, TextIsWhatThePlainTextSaveWrites)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2\par {\b world}\par})",
         "\xCF\xF0\xE8\xE2\xE5\xF2\r\nworld\r\n"},
        {R"({\rtf1 one\line two\par})", "one\r\ntwo\r\n"},
        {R"({\rtf1 a\par\par b})", "a\r\n\r\nb\r\n"},
        {R"({\rtf1 })", "\r\n"},
        // A character outside Windows-1251: UTF-8 with a byte-order mark.
        {R"({\rtf1 caf\u233?\par})", "\xEF\xBB\xBF"
                                     "caf\xC3\xA9\r\n"},
        // List items keep their numbers.
        {R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}a\par)"
         R"({\pntext 2.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}b\par})",
         "1.\ta\r\n2.\tb\r\n"},
        // A table row is a line, its cells separated by tabs, streamed or read
        // whole (with a list).
        {R"({\rtf1 x\par\trowd\cellx900\cellx1800\intbl a\cell b1\par b2\cell\row)"
         R"(\intbl\cell c\cell\row\pard y\par})",
         "x\r\na\tb1\r\nb2\r\n\tc\r\ny\r\n"},
        {R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}x\par\pard)"
         R"(\trowd\cellx900\cellx1800\intbl a\cell b1\par b2\cell\row)"
         R"(\intbl\cell c\cell\row\pard y\par})",
         "1.\tx\r\na\tb1\r\nb2\r\n\tc\r\ny\r\n"},
    };
    for (const auto& [rtf, text] : cases) {
        const TextOfRtf result = rtfToText(rtf);
        EXPECT_EQ(result.bytes, text) << rtf;
        EXPECT_FALSE(result.truncated);
    }
    EXPECT_TRUE(rtfToText(R"({\rtf1 cut {\b off)").truncated);
}

// The text is written piece by piece as it is read, yet one character outside
// Windows-1251 at the very end of a long document still makes all of it UTF-8,
// read from a pipe as from a file.
TEST(RtfCommandsTest, TheLastCharacterDecidesTheEncodingOfALongDocument)
{
    std::string rtf = R"({\rtf1\ansi\ansicpg1251 )";
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < 100000; ++i) {
        rtf += R"(\'e0bc\par )";
        text += "\xD0\xB0"
                "bc\r\n";
    }
    rtf += R"(caf\u233?\par})";
    text += "caf\xC3\xA9\r\n";
    for (const bool file : {true, false}) {
        MemorySource in(rtf, 4096, file);
        MemorySink out;
        EXPECT_FALSE(runRtfToText(in, out));
        EXPECT_TRUE(out.bytes() == text) << (file ? "file" : "pipe");
    }
}

TEST(RtfCommandsTest, TextThatIsNotRtfIsRefused)
{
    EXPECT_THROW(rtfToText("plain text"), ToolError);
    EXPECT_THROW(rtfToText(""), ToolError);
}

TEST(RtfCommandsTest, TextComesBackThroughRtf)
{
    for (const std::string& text : {std::string("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"),
                                    std::string("a\r\n\r\nb\r\n"), std::string("\r\n"),
                                    std::string("\xEF\xBB\xBF"
                                                "caf\xC3\xA9\r\n"),
                                    std::string("tab\there {braces} \\back\r\n")}) {
        EXPECT_EQ(rtfToText(textToRtf(text)).bytes, text);
    }
}

TEST(RtfCommandsTest, LineBreaksOfAnyKindBecomeParagraphs)
{
    EXPECT_EQ(rtfToText(textToRtf("a\nb\rc")).bytes, "a\r\nb\r\nc\r\n");
}

} // namespace
} // namespace velmor::text
