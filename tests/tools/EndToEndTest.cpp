// The built program, run as a user runs it: files and pipes in a temporary
// folder, exit status and standard error checked.

#include "CorpusDir.h"
#include "PlainText.h"
#include "TextSamples.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace velmor::text {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as a failure.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// program is started on it.
void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// status stays -1 for a program that did not exit by itself, such as one ended by a signal; no
// expected status matches that.
struct Result
{
    int status = -1;
    std::string out;
    std::string errors;
};

// Each test gets a folder of its own, removed afterwards. Within a test the names stdout, stderr
// and input are reused, so a later run overwrites the files of an earlier one; the Result keeps
// its own copies of the bytes.
class EndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it
        // holds the real name only after the call.
        std::string pattern = (fs::temp_directory_path() / "velmor-text-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(std::string_view name, std::string_view bytes)
    {
        const fs::path path = dir_ / name;
        writeFile(path, bytes);
        return path;
    }

    // Runs `velmor-text <args>` through the shell, so that `args` may hold
    // redirections and pipes; `environment` goes in front.
    Result run(const std::string& args, const std::string& environment = "")
    {
        // An assignment in front of a command reaches that command alone. If args go on with a
        // pipe, the programs after it do not see the environment.
        return shell(environment + " " + Binary + " " + args);
    }

    // Runs a shell command line, its output and errors caught in files.
    Result shell(const std::string& line)
    {
        const fs::path out = dir_ / "stdout";
        const fs::path errors = dir_ / "stderr";
        // The redirections stand at the end of the line, so in a pipeline they catch the last
        // program only, and the status is that program's too.
        const std::string redirected = line + " >" + quoted(out) + " 2>" + quoted(errors);
        const int status = std::system(redirected.c_str());
        // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked
        // before it compares equal to 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(errors)};
    }

    // Gives the input as a file argument. A test of standard input uses run with a redirection
    // instead.
    Result runOn(const std::string& command, std::string_view input)
    {
        return run(command + " " + quoted(file("input", input)));
    }

    // Single quotes keep spaces and dollar signs from the shell; the path itself must hold no
    // single quote.
    static std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    // Already quoted for the shell, so it goes into command lines as it is.
    static inline const std::string Binary = "'" VELMOR_TEXT_BINARY "'";

    fs::path dir_;
};

// Both texts are UTF-8 and the Windows-1251 forms are made from them, so one row serves both
// encodings and may use only characters that Windows-1251 has.
struct Example
{
    const char* command;
    const char* input;
    const char* output;
};

// Every command on Cyrillic and Latin text. Each input holds a Cyrillic letter,
// so that its UTF-8 form reads as UTF-8.
const std::vector<Example> Examples = {
    {"rus-eng", "Привет, мир!\r\nЁлка", "Ghbdtn, vbh!\r\nЁkrf"},
    {"eng-rus", "Hello, world. ё", "Руддщб цщкдвю ё"},
    {"layout-swap", "Ghbdtn Привет", "Привет Ghbdtn"},
    {"to-latin", "Вася, ёлка, цирк, чай", "Vas^, elka, @irk, caj"},
    {"from-latin", "Vas^ 2, ~ma, What [note] ё", "Вася 2, Яма, Wхат ынотеъ ё"},
    {"upper", "Привет, world! ёлка", "ПРИВЕТ, WORLD! ЁЛКА"},
    {"lower", "ПРИВЕТ, WORLD! ЁЛКА", "привет, world! ёлка"},
    {"mirror", "ab\r\ncd Привет", "тевирП dc\r\nba"},
    {"cleanup", "Да,,, нет...   ну, ,", "Да, нет. ну, ,"},
};

TEST_F(EndToEnd, EveryCommandInWindows1251AndInUtf8)
{
    for (const Example& example : Examples) {
        const Result utf8 = runOn(example.command, example.input);
        EXPECT_EQ(utf8.status, 0) << example.command << utf8.errors;
        EXPECT_EQ(utf8.out, example.output) << example.command;

        // The Windows-1251 form comes through standard input while the UTF-8 form was read from a
        // named file, so each command is tried both ways.
        const Result windows =
            run(example.command, "< '" + file("input", test::cp1251(example.input)).string() + "'");
        EXPECT_EQ(windows.status, 0) << example.command << windows.errors;
        EXPECT_EQ(windows.out, test::cp1251(example.output)) << example.command;
    }
}

TEST_F(EndToEnd, CodePages)
{
    // Both strings are Привет, in Windows-1251 and in DOS-866. Neither run is told the encoding,
    // so the right output also shows that the input was recognised.
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";
    const std::string privet866 = "\x8F\xE0\xA8\xA2\xA5\xE2";
    EXPECT_EQ(runOn("to-866", privet).out, privet866);
    EXPECT_EQ(runOn("to-1251", privet866).out, privet);
    EXPECT_EQ(runOn("to-866", "Привет").out, privet866);
    EXPECT_EQ(runOn("to-1251", "Привет").out, privet);
    const Result refused = runOn("to-866", "Привет 😀");
    EXPECT_EQ(refused.status, 1);
    // The emoji is U+1F600, the UTF-16 pair D83D DE00; the message names the first unit of the
    // pair.
    EXPECT_NE(refused.errors.find("U+D83D"), std::string::npos) << refused.errors;
}

TEST_F(EndToEnd, ByteOrderMarkIsKept)
{
    EXPECT_EQ(runOn("upper", "\xEF\xBB\xBFпривет").out, "\xEF\xBB\xBFПРИВЕТ");
    // The text is reversed but the mark stays in front; reversed along with the text it would end
    // up last.
    EXPECT_EQ(runOn("mirror", "\xEF\xBB\xBFабв").out, "\xEF\xBB\xBFвба");
    // The input is Пр in UTF-16 LE. The length 6 is given because the expected bytes contain NULs.
    EXPECT_EQ(runOn("rus-eng", "\xFF\xFE\x1F\x04\x40\x04").out, std::string("\xFF\xFEG\0h\0", 6));
}

std::string repeated(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Chunks of a few bytes cut every character and every run somewhere; the
// result must not change, from a file or from a pipe.
TEST_F(EndToEnd, SmallChunksGiveTheSameResult)
{
    // A line is 44 bytes in UTF-8 and 31 in Windows-1251, so twenty of them (880 and 620 bytes)
    // exceed even the largest chunk size below.
    const std::string text = repeated("Привет,,   мир... Ghbdtn ёлка\r\n", 20);
    for (const std::string& input : {text, test::cp1251(text), "\xEF\xBB\xBF" + text}) {
        const std::string path = quoted(file("input", input));
        for (const char* command : {"rus-eng", "from-latin", "upper", "cleanup", "to-866"}) {
            const Result whole = run(std::string(command) + " " + path);
            ASSERT_EQ(whole.status, 0) << whole.errors;
            // 7 is odd, so chunk edges fall inside the two-byte Cyrillic letters as well as
            // between them.
            for (const char* chunk : {"4", "7", "64"}) {
                const std::string environment = std::string("VELMOR_TEXT_CHUNK_SIZE=") + chunk;
                EXPECT_EQ(run(std::string(command) + " " + path, environment).out, whole.out)
                    << command << " chunk " << chunk;
                EXPECT_EQ(run(std::string(command) + " < " + path, environment).out, whole.out);
                // The assignment stands before the program and not before cat, where it would have
                // no effect on the tool. A pipe, unlike the redirected file above, cannot be
                // rewound and may deliver fewer bytes than asked for.
                EXPECT_EQ(
                    shell("cat " + path + " | " + environment + " " + Binary + " " + command).out,
                    whole.out);
            }
        }
    }
}

TEST_F(EndToEnd, EncryptedFileDecryptsToTheSameBytes)
{
    for (const std::string& plain : {std::string("Привет, мир!\nвторая строка\n"),
                                     test::cp1251("Привет\r\nмир"), std::string("plain ASCII")}) {
        const Result encrypted = runOn("encrypt", plain);
        ASSERT_EQ(encrypted.status, 0);
        EXPECT_TRUE(encrypted.out.starts_with("S$$SDF\r\n"));
        // The encrypted bytes go through a second file and standard input, so the two commands
        // share nothing but those bytes.
        const Result decrypted = run("decrypt < " + quoted(file("encrypted", encrypted.out)));
        EXPECT_EQ(decrypted.status, 0);
        EXPECT_EQ(decrypted.out, plain);
    }
}

TEST_F(EndToEnd, DecryptRefusesTextWithoutTheMarker)
{
    // The marker counts only at the very start: the second input has it on its second line and is
    // refused, as is an empty input.
    for (const std::string& input :
         {std::string("обычный текст"), std::string("первая\r\nS$$SDF\r\n"), std::string()}) {
        const Result result = runOn("decrypt", input);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.errors.find("Этот файл не зашифрован по системе Tavelon"),
                  std::string::npos);
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(EndToEnd, ExitStatus)
{
    // An empty command line is a usage error, not a request for help.
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
    EXPECT_EQ(run("upper a b").status, 2);
    EXPECT_EQ(run("--bogus").status, 2);
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("rtf-to-text"), std::string::npos);

    const Result missing = run("upper " + quoted(dir_ / "missing.txt"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("missing.txt"), std::string::npos);

    const std::string input = quoted(file("input", "Привет"));
    for (const char* command : {"upper", "mirror", "encrypt", "text-to-rtf"}) {
        // Every write to /dev/full fails for lack of space. The parentheses keep that redirection
        // inside the group; without them the one added by shell would come later and win. The
        // output is short, so the failure may show only when buffered bytes are flushed, and it
        // must still reach the exit status.
        const Result full = shell("(" + Binary + " " + command + " " + input + " >/dev/full)");
        EXPECT_EQ(full.status, 1) << command;
        EXPECT_FALSE(full.errors.empty()) << command;
    }
    EXPECT_EQ(runOn("rtf-to-text", "not RTF").status, 1);
}

// The letters and digits of a text, in order: what two renderings of one
// document must agree on whatever their layout.
std::u16string lettersAndDigits(std::u16string_view text)
{
    // iswalnum goes by the process's LC_CTYPE. In the C locale it rejects Cyrillic letters, which
    // would drop them from both texts and leave little to compare, so the caller sets a UTF-8
    // locale first.
    std::u16string out;
    for (const char16_t c : text)
        if (std::iswalnum(wint_t(c)))
            out += c;
    return out;
}

TEST_F(EndToEnd, RtfToTextOnDocumentsOfOtherWriters)
{
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    VELMOR_SKIP_WITHOUT_CORPUS();
    const fs::path corpus = velmor::test::corpusDir();
    // Each RTF document is paired with the text expected from it. The last is compared with a
    // Windows-1251 source, which decodePlainText recognises by itself.
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"generated/libreoffice-7.4/ru-rich-odt.rtf",
         "generated/libreoffice-7.4/ru-rich-odt.lo.txt"},
        {"generated/abiword-3.0/ru-rich-odt-rulocale.rtf",
         "generated/abiword-3.0/ru-rich-odt-rulocale.lo.txt"},
        {"generated/pandoc-2.17/ru-rich.rtf", "generated/pandoc-2.17/ru-rich.lo.txt"},
        {"generated/enscript-1.6/ru-plain-cp1251.rtf", "generated/sources/ru-plain-cp1251.txt"},
    };
    for (const auto& [rtf, expected] : documents) {
        const Result result = run("rtf-to-text " + quoted(corpus / rtf));
        EXPECT_EQ(result.status, 0) << rtf << result.errors;
        const std::u16string text = rtf::decodePlainText(result.out).text;
        // Shows that Cyrillic arrived as letters; two texts that had both lost it could still
        // agree in the comparison below.
        EXPECT_NE(text.find(u'ж'), std::u16string::npos) << rtf;
        EXPECT_EQ(lettersAndDigits(text),
                  lettersAndDigits(rtf::decodePlainText(readFile(corpus / expected)).text))
            << rtf;
    }
}

TEST_F(EndToEnd, TextThroughRtfAndBack)
{
    // Braces are RTF syntax and must be escaped on the way, and the empty line must survive.
    // Windows-1251 has no é, and that text is expected back as UTF-8 with its mark. Its literal is
    // split after BF because the c and a of café would be read as more hex digits.
    for (const std::string& text :
         {test::cp1251("Привет,\r\n{мир}\r\n\r\n"), std::string("\xEF\xBB\xBF"
                                                                "café\r\n")}) {
        // The status is that of rtf-to-text, the last in the pipe; a failure of text-to-rtf shows
        // through the output.
        const Result result =
            run("text-to-rtf " + quoted(file("input", text)) + " | " + Binary + " rtf-to-text");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, text);
    }
}

} // namespace
} // namespace velmor::text
