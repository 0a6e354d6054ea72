// Throughput of every text conversion on 64 MiB, beside memcpy of the same
// buffer in the same run. "x_memcpy" is the conversion's speed as a share of
// memcpy's (goals: 1/4 for the table conversions, 1/8 for clean-up and mirror).
//
// Results that are new strings pay for first touching fresh memory; "Text/copy"
// (a plain copy into a new string) shows that floor.
//
// The text is the shared generator's Windows-1251 prose, made once and kept in
// $TMPDIR; the UTF-16 benchmarks use its first 32 Mi characters (64 MiB).

#include "Case.h"
#include "Cipher.h"
#include "CleanUp.h"
#include "CodePage.h"
#include "Cp1251.h"
#include "Keyboard.h"
#include "Mirror.h"
#include "Translit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using namespace velmor::convert;

constexpr std::size_t BufferBytes = 64u << 20;

std::string generatedText()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path file =
        std::filesystem::path(tmp ? tmp : "/tmp") / "velmor-bench-text-64MiB.txt";
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) < BufferBytes) {
        const std::string command = "python3 '" VELMOR_SHARED_BENCH "/gen_text.py' '" +
                                    file.string() + "' --size " + std::to_string(BufferBytes) +
                                    " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("gen_text.py failed: " + command);
    }
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    text.resize(BufferBytes);
    return text;
}

const std::string& bytesInput()
{
    static const std::string text = generatedText();
    return text;
}

const std::u16string& textInput()
{
    static const std::u16string text =
        velmor::cp1251::decode(std::string_view(bytesInput()).substr(0, BufferBytes / 2));
    return text;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// memcpy's speed on this buffer in this run, the best of a few copies, timed
// in CPU time like the benchmarks themselves, so that a busy machine skews
// both alike.
double memcpyBytesPerSecond()
{
    static const double rate = [] {
        const std::string& from = bytesInput();
        std::string to(BufferBytes, '\0');
        double best = 0;
        for (int i = 0; i < 7; ++i) {
            const double start = threadSeconds();
            std::memcpy(to.data(), from.data(), BufferBytes);
            benchmark::ClobberMemory();
            best = std::max(best, double(BufferBytes) / (threadSeconds() - start));
        }
        return best;
    }();
    return rate;
}

void report(benchmark::State& state)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(BufferBytes));
    state.counters["x_memcpy"] = benchmark::Counter(double(BufferBytes) / memcpyBytesPerSecond(),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void Memcpy(benchmark::State& state)
{
    // Made (read from disk, or generated) before the clock starts: this row is
    // the copy alone.
    const std::string& from = bytesInput();
    std::string to(BufferBytes, '\0');
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), BufferBytes);
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

// Bytes, in place: what a streaming tool does with each chunk it reads. The
// one-for-one conversions run again and again over the same buffer; their
// cost does not depend on what the bytes are.
template <void (*Convert)(std::span<char>)> void InPlace(benchmark::State& state)
{
    std::string text = bytesInput();
    for (auto _ : state) {
        Convert(text);
        benchmark::ClobberMemory();
    }
    report(state);
}

void BytesCleanUp(benchmark::State& state)
{
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = bytesInput();
        state.ResumeTiming();
        benchmark::DoNotOptimize(inplace::cleanUp(text));
    }
    report(state);
}

#define VELMOR_IN_PLACE(f)                                                                         \
    BENCHMARK(InPlace<inplace::f>)->Name("Bytes/" #f)->Unit(benchmark::kMillisecond)
VELMOR_IN_PLACE(rusToEng);
VELMOR_IN_PLACE(engToRus);
VELMOR_IN_PLACE(layoutReverse);
VELMOR_IN_PLACE(toLatin);
VELMOR_IN_PLACE(fromLatin);
VELMOR_IN_PLACE(upperCase);
VELMOR_IN_PLACE(lowerCase);
VELMOR_IN_PLACE(ansiToAscii);
VELMOR_IN_PLACE(asciiToAnsi);
VELMOR_IN_PLACE(encryptText);
VELMOR_IN_PLACE(decryptText);
VELMOR_IN_PLACE(mirror);
BENCHMARK(BytesCleanUp)->Name("Bytes/cleanUp")->Unit(benchmark::kMillisecond);

// UTF-16 in place, as a whole-text command can convert the text it has read.
template <void (*Convert)(std::span<char16_t>)> void TextInPlace(benchmark::State& state)
{
    std::u16string text = textInput();
    for (auto _ : state) {
        Convert(text);
        benchmark::ClobberMemory();
    }
    report(state);
}

#define VELMOR_TEXT_IN_PLACE(f)                                                                    \
    BENCHMARK(TextInPlace<inplace::f>)->Name("TextInPlace/" #f)->Unit(benchmark::kMillisecond)
VELMOR_TEXT_IN_PLACE(rusToEng);
VELMOR_TEXT_IN_PLACE(upperCase);
VELMOR_TEXT_IN_PLACE(ansiToAscii);
VELMOR_TEXT_IN_PLACE(encryptText);

// UTF-16, as the editor calls them: a new string (and its source spans) each time.
void CopyToNewString(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::u16string(textInput()));
    report(state);
}
BENCHMARK(CopyToNewString)->Name("Text/copy")->Unit(benchmark::kMillisecond);

template <typename Result, Result (*Convert)(std::u16string_view)>
void Text(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Convert(textInput()));
    report(state);
}

#define VELMOR_TEXT(Result, f)                                                                     \
    BENCHMARK(Text<Result, f>)->Name("Text/" #f)->Unit(benchmark::kMillisecond)
VELMOR_TEXT(Converted, rusToEng);
VELMOR_TEXT(Converted, engToRus);
VELMOR_TEXT(Converted, layoutReverse);
VELMOR_TEXT(Converted, toLatin);
VELMOR_TEXT(Converted, fromLatin);
VELMOR_TEXT(Converted, upperCase);
VELMOR_TEXT(Converted, lowerCase);
VELMOR_TEXT(std::u16string, ansiToAscii);
VELMOR_TEXT(std::u16string, asciiToAnsi);
VELMOR_TEXT(std::u16string, encryptText);
VELMOR_TEXT(std::u16string, decryptText);
VELMOR_TEXT(Converted, mirror);
VELMOR_TEXT(Converted, cleanUp);

// What the editor does with a result: one source for every output character,
// walked in order. The clean-up's result has a span for every collapsed run.
void WalkSources(benchmark::State& state)
{
    const Converted result = cleanUp(textInput());
    for (auto _ : state) {
        SourceCursor cursor(result.spans);
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < result.text.size(); ++i)
            sum += cursor.next();
        benchmark::DoNotOptimize(sum);
    }
    report(state);
    state.counters["spans"] = double(result.spans.size());
}
BENCHMARK(WalkSources)->Name("Text/cleanUp/walkSources")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
