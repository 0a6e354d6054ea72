/*
 * Drives runTool inside the test process: runWith passes it arguments and input bytes and hands
 * back the exit status, the bytes written and the error text, which the tests then compare. Across
 * the tests status 0 means success, 1 an input or file that cannot be processed, and 2 a wrong
 * command line. Expected bytes rest on LC_ALL being C, so the one test here that changes it must
 * put it back.
 */
#include "Cli.h"

#include "Commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace velmor::text {
namespace {

// out holds raw bytes in whatever encoding the run wrote, so it may contain NULs and need not be
// UTF-8.
struct Outcome
{
    int status;
    std::string out;
    std::string errors;
};

// A std::string passed as input keeps its NUL bytes, because the view carries the length; the
// UTF-16 cases need that. A bare literal would end at its first NUL.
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
    // In order: no command, an unknown one, two files, an unknown option alone, after a command,
    // and before one.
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
        // The two spaces before the name and the line break after it make the match a line that
        // ends with the name, so a mention of the command inside a sentence does not count.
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
    // The first path does not exist; the second exists but is a directory, so it has no bytes to
    // read.
    for (const std::string_view file : {"/nonexistent/velmor-text", "/"}) {
        const Outcome outcome = runWith({"upper", file});
        EXPECT_EQ(outcome.status, 1) << file;
        EXPECT_NE(outcome.errors.find(std::string(file)), std::string::npos);
    }
    // The command line is right here and only the content is wrong, hence 1 and not 2.
    EXPECT_EQ(runWith({"rtf-to-text"}, "not rtf").status, 1);
    EXPECT_EQ(runWith({"decrypt"}, "not encrypted").status, 1);
}

TEST(CliTest, VersionNamesTheProgramAndItsLicence)
{
    // --version wins over the command before it: upper would have written nothing for the empty
    // input.
    const Outcome outcome = runWith({"upper", "--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("velmor-text (Velmor) ")) << outcome.out;
    EXPECT_NE(outcome.out.find("GPL-3.0-or-later"), std::string::npos);
}

struct EncodingCase
{
    std::vector<std::string_view> args;
    std::string input;
    std::string output;
};

// The tests run in the C locale (see LocaleEnvironment.cpp): all-ASCII input
// would be Windows-1251 there, and RTF text the editor's plain-text save.
TEST(CliTest, NamedEncodingsReadTheInputAndWriteTheOutput)
{
    // Options come both as two arguments and with "=", and names in either case. In the first row
    // KOI8-R D0 (п) becomes F0 (П), still in KOI8-R. In the mark rows EF BB BF read as
    // Windows-1251 is the text п»ї, so upper gives П»Ї, CF BB AF. For to-1251, DOS-866 F0 AB AA A0
    // is Ёлка, written as A8 EB EA E0.
    const std::vector<EncodingCase> cases = {
        {{"upper", "--encoding", "koi8-r"}, "\xD0\xD2\xC9\xD7\xC5\xD4", "\xF0\xF2\xE9\xF7\xE5\xF4"},
        {{"upper", "--input-encoding=CP866", "--output-encoding=utf-8"},
         "\xAF\xE0\xA8\xA2\xA5\xE2",
         "ПРИВЕТ"},
        {{"eng-rus", "--output-encoding", "UTF-8"}, "Ghbdtn", "Привет"},
        {{"mirror", "--encoding=utf-16le"}, std::string("a\0b\0", 4), std::string("b\0a\0", 4)},
        // A byte-order mark stays a byte-order mark, in the encoding written.
        {{"lower", "--output-encoding=utf-16be"}, "\xEF\xBB\xBFЯ", "\xFE\xFF\x04\x4F"},
        // Named as its own encoding, a mark is not text; named otherwise, it is.
        {{"upper", "--encoding=utf-8"}, "\xEF\xBB\xBFя", "\xEF\xBB\xBFЯ"},
        {{"upper", "--encoding=1251"}, "\xEF\xBB\xBF", "\xCF\xBB\xAF"},
        // The code-page commands: the named encoding is the input's.
        {{"to-1251", "--encoding=866"}, "\xF0\xAB\xAA\xA0", "\xA8\xEB\xEA\xE0"},
        {{"encrypt", "--encoding", "utf-8", "--output-encoding", "koi8-r"}, "", "S$$SDF\r\n"},
        // RTF: the option names the plain text's side.
        {{"rtf-to-text", "--encoding=utf-8"}, R"({\rtf1 \u1071?\line x\par})", "Я\r\nx\r\n"},
        {{"rtf-to-text", "--encoding=utf-16le"}, R"({\rtf1 a\par})", std::string("a\0\r\0\n\0", 6)},
        {{"rtf-to-text"}, R"({\rtf1 \u1071?\par})", "\xDF\r\n"},
    };
    for (const EncodingCase& c : cases) {
        const Outcome outcome = runWith(c.args, c.input);
        EXPECT_EQ(outcome.status, 0) << c.args[0] << ' ' << c.args[1] << outcome.errors;
        EXPECT_EQ(outcome.out, c.output) << c.args[0] << ' ' << c.args[1];
    }
}

TEST(CliTest, TextToRtfReadsTheNamedEncoding)
{
    // The input ends its line with a bare LF, yet the text comes back with CR LF: rtf-to-text
    // writes its own line ends.
    const Outcome rtf = runWith({"text-to-rtf", "--encoding=KOI8-R"}, "\xF0\xF2\xE9\xF7\xE5\xF4\n");
    ASSERT_EQ(rtf.status, 0);
    EXPECT_EQ(runWith({"rtf-to-text", "--encoding=utf-8"}, rtf.out).out, "ПРИВЕТ\r\n");
}

TEST(CliTest, RtfToTextWritesUtf8OnAUtf8System)
{
    // The same RTF gives the single byte DF under C and the two bytes D0 AF here. LC_ALL returns
    // to C before the result is compared, since the tests after this one depend on it.
    ASSERT_EQ(setenv("LC_ALL", "ru_RU.UTF-8", 1), 0);
    const Outcome outcome = runWith({"rtf-to-text"}, R"({\rtf1 \u1071?\par})");
    ASSERT_EQ(setenv("LC_ALL", "C", 1), 0);
    EXPECT_EQ(outcome.out, "Я\r\n");
}

TEST(CliTest, WrongEncodingOptionsAreUsageErrors)
{
    // First a missing value, an unknown name and an empty name; then options for the side the
    // command itself fixes: the input of rtf-to-text, the outputs of text-to-rtf and to-866.
    const std::vector<std::vector<std::string_view>> lines = {
        {"upper", "--encoding"},
        {"upper", "--encoding=latin-9"},
        {"upper", "--output-encoding="},
        {"rtf-to-text", "--input-encoding=utf-8"},
        {"text-to-rtf", "--output-encoding=utf-8"},
        {"to-866", "--output-encoding=utf-8"},
    };
    for (const auto& line : lines) {
        const Outcome outcome = runWith(line, "x");
        EXPECT_EQ(outcome.status, 2) << line.back();
        EXPECT_TRUE(outcome.out.empty());
    }
}

TEST(CliTest, ACharacterTheNamedEncodingLacksIsAnInputError)
{
    // The later --encoding must leave the input side alone. If it replaced --input-encoding, C3 A9
    // would be two code-page characters and the run would succeed instead of reporting é.
    for (const std::string_view encoding : {"--encoding=windows-1251", "--encoding=koi8-r"}) {
        const Outcome outcome =
            runWith({"upper", "--input-encoding=utf-8", encoding}, "caf\xC3\xA9");
        EXPECT_EQ(outcome.status, 1) << encoding;
        EXPECT_NE(outcome.errors.find("U+00E9"), std::string::npos) << outcome.errors;
    }
}

// The editor's detection: a Cyrillic code page stays itself, and a text that
// only looks like UTF-16 or UTF-8 is read as the code page it is.
TEST(CliTest, CodePagesAreDetectedAsTheEditorDetectsThem)
{
    // The second sample is "сад" in DOS-866, though its three bytes also form one valid UTF-8
    // character. The third is "яюблоко", whose first two letters are the bytes FF FE.
    const struct
    {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"KOI8-R", "\xd0\xd2\xc9\xd7\xc5\xd4 \xcd\xc9\xd2",
         "\xf0\xf2\xe9\xf7\xe5\xf4 \xed\xe9\xf2"},
        {"DOS-866 that is valid UTF-8", "\xe1\xa0\xa4", "\x91\x80\x84"},
        {"Windows-1251 that starts like UTF-16", "\xff\xfe\xe1\xeb\xee\xea\xee",
         "\xdf\xde\xc1\xcb\xce\xca\xce"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runWith({"upper"}, c.in);
        EXPECT_EQ(outcome.status, 0) << c.what;
        EXPECT_EQ(outcome.out, c.out) << c.what;
    }
}

// Encrypting one to three times and decrypting as often gives every byte back.
TEST(CliTest, EveryByteComesBackAfterOneToThreeEncryptions)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    for (const std::string& plain : {all, std::string("Привет, мир!\nвторая строка\n")}) {
        for (int k = 1; k <= 3; ++k) {
            std::string bytes = plain;
            // Encrypting something already encrypted must add a layer, not pass it through, or the
            // matching number of decryptions would fail.
            for (int i = 0; i < k; ++i)
                bytes = runWith({"encrypt"}, bytes).out;
            for (int i = 0; i < k; ++i) {
                const Outcome decrypted = runWith({"decrypt"}, bytes);
                // A failed step ends the test, because its output would be the input of the next
                // one.
                ASSERT_EQ(decrypted.status, 0) << k << decrypted.errors;
                bytes = decrypted.out;
            }
            EXPECT_EQ(bytes, plain) << k;
        }
    }
}

} // namespace
} // namespace velmor::text
