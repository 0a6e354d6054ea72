#pragma once
// The streaming commands: the input goes through in chunks, converted in
// place, and memory stays bounded by a few chunks whatever the input's size.

#include "Commands.h"
#include "EncodingChoice.h"
#include "Io.h"

#include <cstddef>

namespace velmor::text {

inline constexpr std::size_t DefaultChunkSize = std::size_t(1) << 20;

// Runs a command of kind Stream. `chunkSize` is also the window the encoding
// is judged from (see Encoding.h) when `choice` names no input encoding.
void streamCommand(const Command& command, ByteSource& in, ByteSink& out,
                   std::size_t chunkSize = DefaultChunkSize, const EncodingChoice& choice = {});

} // namespace velmor::text
