#pragma once
// The RTF reader: any bytes in, a document (or a clear refusal) out. It never
// crashes or hangs, keeps memory in proportion to the input and runs in time
// linear in it. What it cannot keep it reports as Losses.

#include "Document.h"
#include "Losses.h"
#include "Sink.h"

#include <string_view>

namespace velmor::rtf {

enum class Error {
    None,
    // The bytes do not start with `{\rtf` (after an optional BOM and white space).
    NotRtf,
};

// A Russian sentence for the error box.
const char* errorMessage(Error error);

struct ReadStatus
{
    Error error = Error::None;
    Losses losses;
    // The file ended inside an open group: what it held was read.
    bool truncated = false;
};

// Whether the bytes are RTF: `{\rtf` after an optional UTF-8 BOM and white space.
bool looksLikeRtf(std::string_view bytes);

ReadStatus read(std::string_view bytes, Sink& sink);

struct ReadResult
{
    Document document;
    ReadStatus status;
};

ReadResult readDocument(std::string_view bytes);

} // namespace velmor::rtf
