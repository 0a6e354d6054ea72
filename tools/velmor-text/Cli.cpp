/*
 * Turns the command line into one run of a command and its outcome into an exit status. runTool
 * has parse fill an Invocation, answers --help and --version itself, and otherwise hands the named
 * file or standard input to execute. There encodingsOf settles which encoding options apply to the
 * command, and the command's kind picks the function that does the work. Errors travel as
 * exceptions up to runTool, the one place that turns them into messages and statuses.
 */
#include "Cli.h"

#include "Commands.h"
#include "EncodingChoice.h"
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

// What parse read from the arguments. Unless help or version is set, `command` is not null once
// parse returns.
struct Invocation
{
    const Command* command = nullptr;
    // Empty means standard input, whether the operand was left out or given as "-".
    std::optional<std::string> file;
    bool help = false;
    bool version = false;
    // As typed: --encoding, --input-encoding, --output-encoding.
    std::optional<Encoding> encoding;
    EncodingChoice sides;
};

// The encoding option `arg` names, with its value: "--encoding=X" holds it,
// "--encoding X" takes the next argument.
struct EncodingOption
{
    // Points into the Invocation handed to encodingOption, so that object must outlive this one.
    std::optional<Encoding>* target = nullptr;
    std::string_view name;
    // Absent when the value is the next argument. "--encoding=" gives a present but empty value,
    // so the next argument is not taken.
    std::optional<std::string_view> value;
};

std::optional<EncodingOption> encodingOption(std::string_view arg, Invocation& invocation)
{
    const std::pair<std::string_view, std::optional<Encoding>*> options[] = {
        {"--encoding", &invocation.encoding},
        {"--input-encoding", &invocation.sides.input},
        {"--output-encoding", &invocation.sides.output},
    };
    for (const auto& [name, target] : options) {
        if (arg == name)
            return EncodingOption{target, name, std::nullopt};
        // The character right after the name must be '='. "--encodings=X" also starts with
        // --encoding, but has an s at index 10 and so matches nothing.
        if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')
            return EncodingOption{target, name, arg.substr(name.size() + 1)};
    }
    return std::nullopt;
}

Encoding parseEncoding(std::string_view option, std::string_view value)
{
    if (const auto encoding = encodingNamed(value))
        return *encoding;
    throw UsageError("неизвестная кодировка «" + std::string(value) + "» в " + std::string(option) +
                     "; известны: " + knownEncodingNames());
}

// Reads the arguments once, from left to right. Help and version return at once, so later
// arguments go unchecked while earlier mistakes have already thrown: "mirror --help" shows the
// help, an unknown command before --help is an error. An encoding option given twice keeps its
// last value.
Invocation parse(std::span<const std::string_view> args)
{
    Invocation invocation;
    bool optionsEnded = false;
    std::size_t operands = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            invocation.help = true;
            return invocation;
        }
        if (!optionsEnded && arg == "--version") {
            invocation.version = true;
            return invocation;
        }
        // Only the first "--" is dropped. Everything after it is an operand, which lets a file
        // name begin with a hyphen.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded) {
            if (const auto option = encodingOption(arg, invocation)) {
                std::string_view value;
                if (option->value) {
                    value = *option->value;
                } else if (i + 1 < args.size()) {
                    // The next argument is the value whatever it looks like, and ++i keeps the
                    // loop from reading it again as an option or operand.
                    value = args[++i];
                } else {
                    throw UsageError("после " + std::string(option->name) + " нужно имя кодировки");
                }
                *option->target = parseEncoding(option->name, value);
                continue;
            }
        }
        // The size test lets a lone "-" through as an operand.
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
        // Counted apart from `file`, because "-" fills in no file: in "mirror - x" the x is still
        // the third operand and is refused.
        ++operands;
    }
    if (invocation.command == nullptr)
        throw UsageError("не указана команда");
    return invocation;
}

// Which sides of a command are plain text, and so what --encoding names: an
// RTF side carries its own code page, and the code-page commands write the
// code page they are named for.
EncodingChoice encodingsOf(const Invocation& invocation)
{
    const Command& command = *invocation.command;
    const bool textIn = command.kind != CommandKind::RtfToText;
    const bool textOut = command.kind != CommandKind::TextToRtf &&
                         command.unicodeOutput == UnicodeOutput::SameEncoding;
    const std::string name(command.name);
    // Only an option that names this side is refused. A general --encoding is accepted and simply
    // not applied to a side that is not plain text.
    if (!textIn && invocation.sides.input)
        throw UsageError("у " + name +
                         " вход — документ RTF, --input-encoding к нему не относится");
    if (!textOut && invocation.sides.output)
        throw UsageError("кодировку вывода " + name +
                         " выбирает сама команда; --output-encoding к ней не относится");
    // An option for one side wins over --encoding: with --encoding=A --output-encoding=B the input
    // is read as A and the output written as B.
    EncodingChoice choice = invocation.sides;
    if (textIn && !choice.input)
        choice.input = invocation.encoding;
    if (textOut && !choice.output)
        choice.output = invocation.encoding;
    return choice;
}

std::string versionText()
{
    return std::string(Program) +
           " (Velmor) " VELMOR_VERSION "\n"
           "Лицензия / License: GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>\n";
}

void execute(const Invocation& invocation, ByteSource& in, ByteSink& out, std::ostream& errors,
             std::size_t chunkSize)
{
    const Command& command = *invocation.command;
    // Comes before the switch so that an option that does not fit the command is reported before
    // any input is read or output written.
    const EncodingChoice choice = encodingsOf(invocation);
    switch (command.kind) {
    case CommandKind::Stream:
        streamCommand(command, in, out, chunkSize, choice);
        return;
    case CommandKind::Mirror:
    case CommandKind::Encrypt:
    case CommandKind::Decrypt:
        runWholeText(command, in, out, choice);
        return;
    case CommandKind::RtfToText: {
        // Text for the terminal and the programs of this system: the locale's
        // encoding. Without UTF-8 there, the editor's own plain-text save.
        const std::optional<Encoding> output = choice.output      ? choice.output
                                               : localeUsesUtf8() ? std::optional(Encoding::Utf8)
                                                                  : std::nullopt;
        // A true result means the document broke off early. That is only a warning: what was read
        // has been written, and the exit status stays 0.
        if (runRtfToText(in, out, output))
            errors << Program << ": документ RTF обрывается; записано то, что в нём было\n";
        return;
    }
    case CommandKind::TextToRtf:
        // readAll takes the whole input into memory before the conversion starts; chunkSize has no
        // part here.
        out.write(textToRtf(readAll(in), choice.input));
        return;
    case CommandKind::FixLayout:
        fixLayoutCommand(in, out, errors);
        return;
    }
}

} // namespace

// A UsageError gives status 2 and a pointer to the help; a ToolError or exhausted memory gives 1.
// Exceptions of other types pass on to the caller. Output written before an error is not taken
// back.
int runTool(std::span<const std::string_view> args, ByteSource& standardInput, ByteSink& out,
            std::ostream& errors, std::size_t chunkSize)
{
    try {
        const Invocation invocation = parse(args);
        if (invocation.help) {
            out.write(helpText());
            return 0;
        }
        if (invocation.version) {
            out.write(versionText());
            return 0;
        }
        if (invocation.file) {
            // Opened only after help and version are dealt with, and kept open by this block until
            // execute returns.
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
    // The whole value has to be a decimal number: an empty value, "-1", "4k", a leading space or a
    // number too large for size_t gives the default. A number that parses is only clamped, so "0"
    // becomes 4.
    if (error != std::errc() || end != text.data() + text.size())
        return DefaultChunkSize;
    // A byte-order mark must fit into the first chunk.
    return std::clamp<std::size_t>(size, 4, std::size_t(1) << 30);
}

} // namespace velmor::text
