#pragma once
// A document opened from a plain-text file stays a plain-text document: Save
// writes it back in the encoding, byte-order mark and line ends it was read
// with, as long as nothing of the text would be lost that way.

#include "PlainText.h"

#include <QString>

#include <optional>
#include <string>

class QTextDocument;

namespace velmor {

struct PlainTextForm
{
    rtf::TextEncoding encoding = rtf::TextEncoding::Utf8;
    bool byteOrderMark = false;
    rtf::LineEnds lineEnds = rtf::LineEnds::Lf;
    // Whether the last line ends with a line break.
    bool finalLineBreak = true;
};

// Whether `document` holds what plain text cannot keep: a character format
// other than the base font's plain one, or an alignment other than left.
bool holdsFormatting(const QTextDocument& document);

// `text` (lines separated by CR LF) in `form`; nothing when its encoding
// cannot hold some character.
std::optional<std::string> plainTextBytes(const QString& text, const PlainTextForm& form);

// The encoding's name for the user.
QString encodingName(rtf::TextEncoding encoding);

} // namespace velmor
