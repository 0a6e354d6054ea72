#pragma once
// Between the editor's QTextDocument and the Qt-free document model that the
// RTF reader and writer speak: a paragraph is a QTextBlock with its block
// format, a run a fragment with its character format (RtfBridgeFormats.h), a
// list item a block of a QTextList, a hyperlink an anchor.

#include "Document.h"

#include <cstddef>
#include <functional>

class QFont;
class QTextBlock;
class QTextCharFormat;
class QTextDocument;

namespace velmor {

// Replaces the whole content of `document` with `model`. A run without a font
// name takes the document's default font. `progress`, when given, hears now
// and then how many paragraphs are in; it may throw to stop the filling.
using FillProgress = std::function<void(std::size_t done, std::size_t total)>;
void fillDocument(QTextDocument& document, const rtf::Document& model,
                  const FillProgress& progress = {});

// The content of `document`, one paragraph per block. Formats the document
// leaves unset (family, size) come from its default font, so every run has a
// font name and a size; a generic family ("Sans Serif") is named by the font
// the platform shows for it. Reads the raw text: no-break spaces, line separators
// (U+2028) and control characters stay as they are.
rtf::Document readDocument(const QTextDocument& document);

// A run's format as fillDocument writes it.
QTextCharFormat qtFormat(const rtf::CharFormat& format);

// A character format as readDocument reads it.
rtf::CharFormat readFormat(const QTextCharFormat& format, const QFont& defaultFont);

// One block of it, as readDocument reads each.
rtf::Paragraph readParagraph(const QTextBlock& block, const QFont& defaultFont);

} // namespace velmor
