#pragma once
// The RTF writer. Its output opens in Word, WordPad and LibreOffice with the
// same text and formatting, and our reader gives back the same Document.

#include "Document.h"

#include <string>

namespace velmor::rtf {

// `{\rtf1\ansi\ansicpg1251\deff0` with a font table (every font `\fcharset204`)
// and a colour table; each paragraph `\pard` with its alignment and `\par`,
// each run `\plain` with its font, size, styles and colour. Text is ASCII as
// it is, other Windows-1251 characters as `\'hh`, the rest as `\uN?`.
//
// A run with no font name is written in the document's first font, so it reads
// back with that name.
std::string writeDocument(const Document& document);

} // namespace velmor::rtf
