// Any bytes through velmor-text's streaming commands. The first byte picks the
// command, the second the chunk size, how much a read delivers and whether the
// input acts as a file or as a pipe; the rest is the input.
//
// Cutting the input into small chunks must not change the output: the same
// bytes, or the same refusal, as one chunk that holds everything. The chunk is
// also the window the encoding is judged from, so a comparison is only fair
// when both windows judge the input alike; a pipe cannot read ahead, so a
// command that turns ASCII into letters is compared on a file.

#include "Commands.h"
#include "Encoding.h"
#include "Errors.h"
#include "Io.h"
#include "Streaming.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmor::text;

// A chunk that holds the whole input acts as any larger one would, the
// default of a megabyte included, without clearing a megabyte every run.
std::size_t wholeChunk(std::string_view input)
{
    return input.size() + 4;
}

std::vector<const Command*> streamingCommands()
{
    std::vector<const Command*> found;
    for (const Command& command : commands())
        if (command.kind == CommandKind::Stream)
            found.push_back(&command);
    return found;
}

// The output, or nullopt when the command refused the input.
std::optional<std::string> run(const Command& command, std::string_view input,
                               std::size_t chunkSize, std::size_t maxRead, bool file)
{
    MemorySource in(input, maxRead, file);
    MemorySink out;
    try {
        streamCommand(command, in, out, chunkSize);
    } catch (const ToolError&) {
        return std::nullopt;
    }
    return out.bytes();
}

bool judgedAlike(std::string_view input, std::size_t window)
{
    const auto smallBom = trustedBom(input, true, window);
    const auto wholeBom = trustedBom(input, true, wholeChunk(input));
    if (smallBom || wholeBom)
        return smallBom.has_value() == wholeBom.has_value();
    const Judgement small = judgeContent(input, true, window);
    const Judgement whole = judgeContent(input, true, wholeChunk(input));
    return small.verdict == whole.verdict && small.encoding == whole.encoding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<const Command*> Streaming = streamingCommands();
    if (size < 2)
        return 0;
    const Command& command = *Streaming[data[0] % Streaming.size()];
    const std::size_t chunkSize = 4 + (data[1] & 0x0F);
    constexpr std::size_t ReadSizes[] = {1, 3, 7, SIZE_MAX};
    const std::size_t maxRead = ReadSizes[(data[1] >> 4) & 3];
    const bool file = (data[1] & 0x40) != 0 || !command.keepsAscii;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

    const auto small = run(command, input, chunkSize, maxRead, file);
    if (!judgedAlike(input, chunkSize))
        return 0;
    if (small != run(command, input, wholeChunk(input), SIZE_MAX, true))
        std::abort();
    return 0;
}
