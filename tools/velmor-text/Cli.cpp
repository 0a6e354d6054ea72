#include "Cli.h"

#include "Commands.h"
#include "Errors.h"
#include "FixLayout.h"
#include "RtfCommands.h"
#include "Streaming.h"
#include "WholeText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <optional>

namespace velmor::text {
namespace {

constexpr std::string_view Program = "velmor-text";

struct Invocation
{
    const Command* command = nullptr;
    std::optional<std::string> file;
    bool help = false;
};

Invocation parse(std::span<const std::string_view> args)
{
    Invocation invocation;
    bool optionsEnded = false;
    std::size_t operands = 0;
    for (const std::string_view arg : args) {
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            invocation.help = true;
            return invocation;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 1 && arg.starts_with('-'))
            throw UsageError("неизвестный параметр «" + std::string(arg) + "»");
        if (operands == 0) {
            invocation.command = findCommand(arg);
            if (invocation.command == nullptr)
                throw UsageError("неизвестная команда «" + std::string(arg) + "»");
        } else if (operands == 1) {
            if (arg != "-")
                invocation.file = std::string(arg);
        } else {
            throw UsageError("лишний аргумент «" + std::string(arg) + "»");
        }
        ++operands;
    }
    if (invocation.command == nullptr)
        throw UsageError("не указана команда");
    return invocation;
}

void execute(const Invocation& invocation, ByteSource& in, ByteSink& out, std::ostream& errors,
             std::size_t chunkSize)
{
    const Command& command = *invocation.command;
    switch (command.kind) {
    case CommandKind::Stream:
        streamCommand(command, in, out, chunkSize);
        return;
    case CommandKind::Mirror:
    case CommandKind::Encrypt:
    case CommandKind::Decrypt:
        runWholeText(command, in, out);
        return;
    case CommandKind::RtfToText: {
        const TextOfRtf text = rtfToText(readAll(in));
        out.write(text.bytes);
        if (text.truncated)
            errors << Program << ": документ RTF обрывается; записано то, что в нём было\n";
        return;
    }
    case CommandKind::TextToRtf:
        out.write(textToRtf(readAll(in)));
        return;
    case CommandKind::FixLayout:
        fixLayoutCommand(in, out, errors);
        return;
    }
}

} // namespace

int runTool(std::span<const std::string_view> args, ByteSource& standardInput, ByteSink& out,
            std::ostream& errors, std::size_t chunkSize)
{
    try {
        const Invocation invocation = parse(args);
        if (invocation.help) {
            out.write(helpText());
            return 0;
        }
        if (invocation.file) {
            DescriptorSource file = DescriptorSource::open(*invocation.file);
            execute(invocation, file, out, errors, chunkSize);
        } else {
            execute(invocation, standardInput, out, errors, chunkSize);
        }
        return 0;
    } catch (const UsageError& error) {
        errors << Program << ": " << error.what() << "\nСправка / help: " << Program << " --help\n";
        return 2;
    } catch (const ToolError& error) {
        errors << Program << ": " << error.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        errors << Program << ": не хватает памяти\n";
        return 1;
    }
}

std::size_t chunkSizeFromEnvironment()
{
    const char* value = std::getenv("VELMOR_TEXT_CHUNK_SIZE");
    if (value == nullptr)
        return DefaultChunkSize;
    std::size_t size = 0;
    const std::string_view text(value);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size())
        return DefaultChunkSize;
    // A byte-order mark must fit into the first chunk.
    return std::clamp<std::size_t>(size, 4, std::size_t(1) << 30);
}

} // namespace velmor::text
