#pragma once
// The encodings a user names on the command line. Without a name the tool
// judges the input as the editor does and writes the result in the input's
// encoding; a named input encoding skips the judgement, a named output
// encoding re-encodes the result.

#include "Encoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmor::text {

struct EncodingChoice
{
    std::optional<Encoding> input;
    std::optional<Encoding> output;
};

// The encoding a name stands for (case does not matter: "utf-8", "UTF8",
// "cp1251", "koi8-r", ...); nothing for a name the tool does not know.
std::optional<Encoding> encodingNamed(std::string_view name);

// The names the tool accepts, one per encoding, for messages and help.
std::string knownEncodingNames();

// The usual name of an encoding, for messages.
std::string_view encodingName(Encoding encoding);

// The byte-order mark of a Unicode encoding; empty for a single-byte one.
std::string_view byteOrderMark(Encoding encoding);

// How the input starts when the user named its encoding: the named
// encoding's own byte-order mark is skipped, any other bytes are text.
Detected namedInput(Encoding encoding, std::string_view start);

// The byte-order mark the output begins with: the input's own when the
// encoding stays; else the output encoding's when the input had one.
std::string outputByteOrderMark(const Detected& input, std::string_view inputStart,
                                Encoding output);

} // namespace velmor::text
