/*
 * Checks the seven-line settings text in memory, then loading and saving it on disk. The in-memory
 * tests pass strings through read() and compare whole SettingsRecord values built by record(); the
 * disk tests work in a temporary directory that the fixture makes before each test and removes
 * after it. DefaultLines serves both halves, as the text a default record must give and as one
 * that must read back to it. Bad numbers and failed writes surface as PlatformError, while a
 * missing file or an unusable folder shows in the return value.
 */
#include "SettingsFile.h"
#include "PlatformError.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace velmor::settings {
namespace {

// In order: interval, autosave, flat marker, colour marker, red, green, blue. A default
// SettingsRecord thus holds "5", on, not flat, no colour and 7, 3, 6; a changed default needs this
// text changed too.
constexpr const char* DefaultLines = "5\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n";

SettingsRecord read(const std::string& content)
{
    std::istringstream in(content);
    return readSettings(in);
}

// Three bools and three numbers stand side by side and compile in any order, so callers must keep
// to the order of the lines in the file.
SettingsRecord record(std::string interval, bool autosave, bool flat, bool colour, int32_t red,
                      int32_t green, int32_t blue)
{
    return {std::move(interval), autosave, flat, colour, red, green, blue};
}

struct ReadCase
{
    // Becomes the suffix of the generated test name, so it must be unique here and hold nothing
    // but letters, digits and underscores.
    const char* name;
    std::string content;
    SettingsRecord expected;
};

class ReadingRules : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadingRules, GiveTheControlValues)
{
    EXPECT_EQ(read(GetParam().content), GetParam().expected);
}

// The interval is kept as the text of the number read, so "05" gives "5", and autosave is on for 1
// but off for 2. Markers are compared as whole lines: "pf" or "PF " leaves flat off without an
// error. Where the input ends early, the remaining values are 0 or off. $FF is read as hexadecimal
// and gives 255, and 256 and -1 pass without a range check.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingRules,
    testing::Values(
        ReadCase{"Defaults", DefaultLines, SettingsRecord{}},
        ReadCase{"Empty", "", record("0", false, false, false, 0, 0, 0)},
        ReadCase{"ThreeLines", "5\r\n1\r\nPF\r\n", record("5", true, true, false, 0, 0, 0)},
        ReadCase{"AllOn", "10\r\n1\r\nPF\r\nRGB TRUE\r\n255\r\n0\r\n0\r\n",
                 record("10", true, true, true, 255, 0, 0)},
        // An empty line is passed over by a number: red takes line 6, blue meets the end.
        ReadCase{"EmptyLine5", "5\r\n1\r\nPNF\r\nRGB TRUE\r\n\r\n3\r\n6\r\n",
                 record("5", true, false, true, 3, 6, 0)},
        ReadCase{"LeadingZeroAndTwo", "05\r\n2\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n",
                 record("5", false, false, false, 7, 3, 6)},
        ReadCase{"MarkersCompareExactly", "5\r\n1\r\npf\r\nRGB TRUE \r\n7\r\n3\r\n6\r\n",
                 record("5", true, false, false, 7, 3, 6)},
        ReadCase{"MarkerWithTrailingBlank", "5\r\n1\r\nPF \r\nrgb true\r\n7\r\n3\r\n6\r\n",
                 record("5", true, false, false, 7, 3, 6)},
        ReadCase{"NumbersAsWritten", "999\r\n1\r\nPNF\r\nRGB TRUE\r\n$FF\r\n256\r\n-1\r\n",
                 record("999", true, false, true, 255, 256, -1)},
        ReadCase{"LineFeedsOnlyNoLastBreak", "7\n1\nPF\nRGB TRUE\n1\n2\n3",
                 record("7", true, true, true, 1, 2, 3)},
        // After a number the rest of its line is skipped, whatever it holds.
        ReadCase{"TextAfterNumbers", " \t15 minutes\r\n1 on\r\nPNF\r\nRGB FALSE\r\n7 red\r\n3\r\n6",
                 record("15", true, false, false, 7, 3, 6)},
        // A number takes at most 32 characters; the 33rd is left to the skip.
        ReadCase{"LongToken", std::string(32, '0') + "7\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6",
                 record("0", true, false, false, 7, 3, 6)},
        ReadCase{"LongMarkerLine",
                 "5\r\n1\r\nPF" + std::string(100, ' ') + "\r\nRGB TRUE\r\n1\r\n2\r\n3",
                 record("5", true, false, true, 1, 2, 3)}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(ReadingRules, ABadNumberStopsTheReading)
{
    // Besides the shifted lines, the texts hold a word in place of red, 99999999999, which exceeds
    // 32 bits, a letter glued to a digit, and bytes outside ASCII. "5x" fails where "15 minutes"
    // passes, because there a blank ends the number first.
    const std::string badFiles[] = {
        // An empty line 1: the interval comes from line 2, and "PNF" is then read as a number.
        "\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n",
        "5\r\n1\r\nPNF\r\nRGB FALSE\r\nred\r\n3\r\n6\r\n",
        "5\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n99999999999\r\n",
        "5x\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n",
        "5\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n\xd0\xb0\r\n",
    };
    for (const std::string& content : badFiles) {
        try {
            read(content);
            // Reached when nothing was thrown. The failure is not fatal, so the loop goes on and
            // one run reports each text that was wrongly accepted.
            ADD_FAILURE() << "read without error: " << content;
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), "Invalid numeric input");
        }
    }
}

TEST(WritingRules, SevenLinesWithCrLf)
{
    EXPECT_EQ(formatSettings(SettingsRecord{}), DefaultLines);
    // The interval stands as typed; the colour numbers are plain decimal of what they hold.
    EXPECT_EQ(formatSettings(record("007", false, true, true, 255, 256, -1)),
              "007\r\n0\r\nPF\r\nRGB TRUE\r\n255\r\n256\r\n-1\r\n");
}

TEST(WritingRules, WhatIsWrittenReadsBackTheSame)
{
    // Both ends of the 32-bit range must survive the trip. The lowest is written as a difference
    // because 2147483648 does not fit an int. The intervals have no leading zeros: "007" is
    // written as typed but would read back as "7".
    const SettingsRecord records[] = {
        SettingsRecord{},
        record("0", false, true, true, -2147483647 - 1, 2147483647, 0),
        record("999", true, false, true, 255, 0, 0),
    };
    for (const SettingsRecord& r : records)
        EXPECT_EQ(read(formatSettings(r)), r);
}

class SettingsFileOnDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp() overwrites the six X in place, so it needs a writable buffer, and pattern then
        // holds the name of the directory it made.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-stg-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void write(const std::filesystem::path& file, const std::string& content)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string contents(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Linux lists this process's open descriptors as links under /proc/self/fd, and a link whose
    // target equals the path means the file is still open. The targets are resolved names, so the
    // path must be absolute and free of symbolic links.
    bool heldOpen(const std::filesystem::path& file)
    {
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            // With an error code, a link that cannot be read gives an empty path, which matches no
            // file, instead of an exception.
            std::error_code ec;
            if (std::filesystem::read_symlink(fd.path(), ec) == file)
                return true;
        }
        return false;
    }

    std::filesystem::path dir_;
};

TEST_F(SettingsFileOnDisk, MissingFileOrDirectoryReadsAsNothing)
{
    EXPECT_EQ(loadSettingsFile(dir_ / "settings.stg"), std::nullopt);
    // A directory can be opened for reading on Linux, yet it must count as no file rather than as
    // bad content.
    std::filesystem::create_directory(dir_ / "settings.stg");
    EXPECT_EQ(loadSettingsFile(dir_ / "settings.stg"), std::nullopt);
}

TEST_F(SettingsFileOnDisk, SaveThenLoad)
{
    const auto file = dir_ / "settings.stg";
    const SettingsRecord saved = record("12", false, true, true, 1, 2, 3);
    // Longer than the record saved over it, so leftover bytes would show if the old content were
    // not cut off.
    write(file, std::string(1000, 'x'));
    ASSERT_TRUE(saveSettingsFile(file, saved));
    EXPECT_EQ(contents(file), formatSettings(saved));
    EXPECT_EQ(loadSettingsFile(file), saved);
}

TEST_F(SettingsFileOnDisk, SaveMakesTheMissingConfigFolder)
{
    const auto file = dir_ / "config" / "velmor" / "settings.stg";
    ASSERT_TRUE(saveSettingsFile(file, SettingsRecord{}));
    EXPECT_EQ(contents(file), DefaultLines);
}

TEST_F(SettingsFileOnDisk, UnwritablePlaceIsSkippedQuietly)
{
    // A plain file where the folder should be: no user, root included, can write below it.
    write(dir_ / "notadir", "");
    EXPECT_FALSE(saveSettingsFile(dir_ / "notadir" / "settings.stg", SettingsRecord{}));
}

TEST_F(SettingsFileOnDisk, FullDiskRaisesTheError)
{
    EXPECT_THROW(saveSettingsFile("/dev/full", SettingsRecord{}), PlatformError);
}

TEST_F(SettingsFileOnDisk, BadFileIsClosedAndCanBeReplaced)
{
    const auto file = dir_ / "settings.stg";
    write(file, "bad\r\n");
    EXPECT_THROW(loadSettingsFile(file), PlatformError);
    EXPECT_FALSE(heldOpen(file));
    ASSERT_TRUE(saveSettingsFile(file, SettingsRecord{}));
    EXPECT_EQ(contents(file), DefaultLines);
}

TEST_F(SettingsFileOnDisk, ABadFileIsKeptBesideItselfAndTheMessageSaysWhere)
{
    const auto file = dir_ / "settings.stg";
    const std::string bad = "5\r\nmany\r\nPF\r\n";
    write(file, bad);
    try {
        loadSettingsFile(file);
        ADD_FAILURE() << "a bad file read without error";
    } catch (const PlatformError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with("Invalid numeric input")) << message;
        EXPECT_NE(message.find((dir_ / "settings.stg.bad").string()), std::string::npos) << message;
    }
    EXPECT_EQ(contents(dir_ / "settings.stg.bad"), bad);
    // Replacing the bad file must leave the kept copy as it was.
    ASSERT_TRUE(saveSettingsFile(file, SettingsRecord{}));
    EXPECT_EQ(contents(dir_ / "settings.stg.bad"), bad);
}

TEST_F(SettingsFileOnDisk, APipeOrDeviceIsRefusedWithoutWaiting)
{
    const auto pipe = dir_ / "settings.stg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe waits for its other end, and /dev/zero never runs out, so a plain open and
    // read could hang here.
    for (const std::filesystem::path& file : {pipe, std::filesystem::path("/dev/zero")}) {
        EXPECT_THROW(loadSettingsFile(file), PlatformError) << file;
        EXPECT_THROW(saveSettingsFile(file, SettingsRecord{}), PlatformError) << file;
    }
}

TEST_F(SettingsFileOnDisk, AWriteThatCannotFinishRaisesTheError)
{
    const auto file = dir_ / "settings.stg";
    // A write past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that can be reported.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Just the soft limit drops, since an unprivileged process cannot raise a lowered hard limit
    // again. The default text takes 31 bytes, so 8 cannot hold it.
    limit.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // A failed EXPECT does not leave the test, so the limit and the handler are put back either
    // way.
    EXPECT_THROW(saveSettingsFile(file, SettingsRecord{}), PlatformError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace
} // namespace velmor::settings
