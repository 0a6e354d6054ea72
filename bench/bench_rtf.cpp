// RTF reading and writing on the 10 MB WordPad-style document of the shared
// benchmark generator, with `unrtf --text` measured in the same run as the peer.

#include "Reader.h"
#include "Sink.h"
#include "Writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace velmor;

// Inputs are generated beside this executable, never in the source tree.
fs::path inputPath()
{
    // The link leads to the running binary, so the path does not depend on the working directory;
    // it needs Linux's /proc.
    return fs::read_symlink("/proc/self/exe").parent_path() / "bench-10mb.rtf";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Input
{
    std::string rtf;
    // Stays -1 when the stats file is missing or has no count. No real count equals -1, so
    // BM_ReadToText then reports an error instead of passing unchecked.
    long cyrillicLetters = -1;
};

const Input& input()
{
    // Loaded once, on the first call. Each benchmark makes that call through haveInput before its
    // loop, so generating and reading the file are never timed.
    static const Input loaded = [] {
        Input result;
        const fs::path path = inputPath();
        if (!fs::exists(path)) {
            const std::string command = "python3 " VELMOR_SHARED_BENCH "/gen_rtf.py " +
                                        path.string() + " --size 10000000 --paragraphs 50000";
            // A failed generator leaves rtf empty, which haveInput takes as the sign of no input.
            if (std::system(command.c_str()) != 0)
                return result;
        }
        result.rtf = readFile(path);
        std::smatch match;
        // Must be a named string that outlives the search: match holds iterators into it, and
        // match[1] is read afterwards.
        const std::string stats = readFile(path.string() + ".stats.json");
        if (std::regex_search(stats, match, std::regex("\"cyrillic_letters\": *([0-9]+)")))
            result.cyrillicLetters = std::stol(match[1]);
        return result;
    }();
    return loaded;
}

// The reader alone turning the file into text: no document model in between.
class TextSink final : public rtf::Sink
{
public:
    void text(std::u16string_view text, const rtf::CharFormat&) override { text_ += text; }
    void endParagraph(const rtf::ParagraphFormat&) override { text_ += u'\n'; }
    std::u16string text_;
};

long cyrillicLetters(std::u16string_view text)
{
    return long(std::count_if(text.begin(), text.end(), [](char16_t ch) {
        // The range А to я is U+0410 to U+044F, 64 letters. Ё (U+0401) and ё (U+0451) lie outside
        // it and need their own tests.
        return (ch >= u'А' && ch <= u'я') || ch == u'Ё' || ch == u'ё';
    }));
}

bool haveInput(benchmark::State& state)
{
    if (input().rtf.empty()) {
        state.SkipWithError("no benchmark input (python3 or the generator is missing)");
        return false;
    }
    return true;
}

void BM_ReadToText(benchmark::State& state)
{
    if (!haveInput(state))
        return;
    long letters = 0;
    for (auto _ : state) {
        // A fresh sink for each pass; a shared one would keep appending, and the second pass would
        // count twice the letters.
        TextSink sink;
        rtf::read(input().rtf, sink);
        letters = cyrillicLetters(sink.text_);
        benchmark::DoNotOptimize(sink.text_.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input().rtf.size()));
    state.counters["letters"] = double(letters);
    state.counters["letters_expected"] = double(input().cyrillicLetters);
    // Checks the last pass only, after timing has ended; a mismatch turns the whole row into an
    // error.
    if (letters != input().cyrillicLetters)
        state.SkipWithError("the reader lost Cyrillic letters");
}

void BM_ReadDocument(benchmark::State& state)
{
    if (!haveInput(state))
        return;
    for (auto _ : state) {
        auto result = rtf::readDocument(input().rtf);
        benchmark::DoNotOptimize(result.document.paragraphs.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input().rtf.size()));
}

void BM_WriteDocument(benchmark::State& state)
{
    if (!haveInput(state))
        return;
    // Parsed once outside the loop, so that writing alone is timed.
    const rtf::Document document = rtf::readDocument(input().rtf).document;
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string rtf = rtf::writeDocument(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    // The rate counts RTF bytes produced, not bytes read, so it follows the writer's output size.
    state.SetBytesProcessed(std::int64_t(state.iterations() * written));
    state.counters["output_bytes"] = double(written);
}

// The peer: a whole unrtf process converting the same file to text.
void BM_UnrtfText(benchmark::State& state)
{
    if (!haveInput(state))
        return;
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) {
        state.SkipWithError("unrtf is not installed");
        return;
    }
    const std::string command = "unrtf --text " + inputPath().string() + " >/dev/null 2>&1";
    // Each pass includes starting the shell and the unrtf process, unlike the in-process reader
    // rows.
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unrtf failed");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * input().rtf.size()));
}

// Wall-clock time for all four rows: unrtf works in a child process, whose CPU time would not show
// in this process's own, and the rates could not be compared.
BENCHMARK(BM_ReadToText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnrtfText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
