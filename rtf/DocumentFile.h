#pragma once
// Opening a document file: RTF when it looks like RTF, plain text otherwise.
// Never fails: any bytes are either RTF or readable as plain text.

#include "Document.h"
#include "Losses.h"
#include "PlainText.h"
#include "Sink.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace velmor::rtf {

enum class FileKind {
    Rtf,
    PlainText,
};

struct LoadedDocument
{
    Document document;
    FileKind kind = FileKind::Rtf;
    // For plain text, the encoding it was read in, whether a byte-order mark
    // stood first, its line ends and whether its last line ended with one:
    // what writing it back as it was needs.
    TextEncoding encoding = TextEncoding::Windows1251;
    bool byteOrderMark = false;
    LineEnds lineEnds = LineEnds::CrLf;
    bool finalLineBreak = false;
    Losses losses;
    // An RTF file that ended inside an open group.
    bool truncated = false;
};

// `progress`, when given, hears how many of the bytes have been read, now and
// then; it may throw to stop the reading.
using ReadProgress = std::function<void(std::size_t bytesRead)>;
LoadedDocument loadDocument(std::string_view bytes, const ReadProgress& progress = {});

// The same, delivering the paragraphs, lists and pictures to `sink` as they
// are read instead of collecting them: the document it returns is empty.
LoadedDocument loadDocument(std::string_view bytes, Sink& sink);

} // namespace velmor::rtf
