// Real RTF from other programs: every file reads without error, and its text
// matches LibreOffice's rendering on letters and digits, except where the
// formats or a deliberate choice of ours make them differ (the table below).

#include "CorpusDir.h"
#include "DocumentFile.h"
#include "DocumentText.h"
#include "PlainText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace velmor::rtf {
namespace {

namespace fs = std::filesystem;

// Reads real RTF files and checks the resulting text against what LibreOffice saved for them. A
// file passes through readFile and loadDocument, its text with list labels is cut down to letters
// and digits, and that is compared with the same reduction of the .lo.txt file beside it. Other
// tests tie the table of exceptions to existing files and look for known Cyrillic phrases. The
// fixture must set the character locale first, because the reduction asks iswalnum what a letter
// is.
const fs::path CorpusDir = velmor::test::corpusDir();

// Files whose text differs from LibreOffice's, and why.
const std::map<std::string, const char*> KnownDifferences = {
#include "CorpusDifferences.inc"
};

// Binary mode keeps line ends and raw \bin data as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The letters and digits of `text`, in order: layout whitespace, list labels'
// punctuation and line structure do not count.
std::u16string lettersAndDigits(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        // U+1F600 arrives as D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without
        // its partner is classified by its own value.
        const char32_t code =
            pair ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00) : text[i];
        if (std::iswalnum(wint_t(code)))
            out += text.substr(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return out;
}

std::vector<fs::path> corpusFiles()
{
    std::vector<fs::path> files;
    // The directory iterator would throw on a missing directory.
    if (!fs::exists(CorpusDir))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(CorpusDir)) {
        const auto extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".rtf" || extension == ".RTF"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class Corpus : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. In the "C" locale Cyrillic letters would drop
    // out of both sides and differences in them would go unnoticed.
    static void SetUpTestSuite()
    {
        // Letter classes for the whole of Unicode.
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
};

TEST_F(Corpus, EveryFileReadsAndMatchesLibreOffice)
{
    VELMOR_SKIP_WITHOUT_CORPUS();
    const auto files = corpusFiles();
    EXPECT_GT(files.size(), 400u);
    int compared = 0;
    for (const auto& path : files) {
        const std::string name = fs::relative(path, CorpusDir).string();
        // Loaded before the skip below, so a file with a known difference or without a LibreOffice
        // text is still read.
        const LoadedDocument loaded = loadDocument(readFile(path));
        const fs::path oracle = path.parent_path() / (path.stem().string() + ".lo.txt");
        if (KnownDifferences.contains(name) || !fs::exists(oracle))
            continue;
        const auto ours = lettersAndDigits(test::textWithLabels(loaded.document));
        const auto theirs = lettersAndDigits(decodePlainText(readFile(oracle)).text);
        ++compared;
        if (ours == theirs)
            continue;
        // This form of mismatch stops at the shorter end, so `from` stays within both strings and
        // substr cannot throw. A difference at letter 25 is shown from letter 15.
        const auto [a, b] = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
        const auto at = std::size_t(a - ours.begin());
        const auto from = at < 10 ? 0 : at - 10;
        ADD_FAILURE() << name << ": from letter " << at << " ours \""
                      << toUtf8(std::u16string_view(ours).substr(from, 40))
                      << "\", LibreOffice's \""
                      << toUtf8(std::u16string_view(theirs).substr(from, 40)) << "\"";
    }
    // Without this floor the test would pass when the .lo.txt files are absent.
    EXPECT_GT(compared, 300);
}

TEST_F(Corpus, KnownDifferencesNameRealFiles)
{
    VELMOR_SKIP_WITHOUT_CORPUS();
    for (const auto& [name, reason] : KnownDifferences)
        EXPECT_TRUE(fs::exists(CorpusDir / name)) << name;
}

TEST_F(Corpus, CyrillicFilesKeepTheirLetters)
{
    VELMOR_SKIP_WITHOUT_CORPUS();
    struct Case
    {
        const char* name;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"unrtf/cp1251-russian-alphabet.rtf", u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"generated/enscript-1.6/ru-plain-cp1251.rtf", u"Простой текст в кодировке"},
        {"rtfparserkit/standard/test10007Encoding.rtf", u""},
        {"derived-malformed/trunc-30pct-ua.rtf", u"Верховний Суд у складі"},
        {"generated/abiword-3.0/ru-rich-odt-rulocale.rtf", u"Отчёт о работе"},
    };
    for (const auto& c : cases) {
        // A missing file would read as empty text, so the test stops here instead.
        ASSERT_TRUE(fs::exists(CorpusDir / c.name)) << c.name;
        const auto text = test::textOf(loadDocument(readFile(CorpusDir / c.name)).document);
        EXPECT_NE(text.find(c.text), std::u16string::npos) << c.name;
    }
}

} // namespace
} // namespace velmor::rtf
