#pragma once
// The command line: velmor-text COMMAND [FILE].

#include "Io.h"

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmor::text {

// Runs the tool and returns its exit status: 0 done, 1 the input could not be
// read or converted or the output not written, 2 a wrong command line.
// Messages go to `errors`; `--help` writes to `out`.
int runTool(std::span<const std::string_view> args, ByteSource& standardInput, ByteSink& out,
            std::ostream& errors, std::size_t chunkSize);

// The chunk size: VELMOR_TEXT_CHUNK_SIZE (bytes) when set, else 1 MiB. Tests
// set it small to run the chunk boundaries through short inputs.
std::size_t chunkSizeFromEnvironment();

std::string helpText();

} // namespace velmor::text
