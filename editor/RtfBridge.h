#pragma once
// Between the editor's QTextDocument and the Qt-free document model that the
// RTF reader and writer speak: a paragraph is a QTextBlock with its block
// format, a run a fragment with its character format (RtfBridgeFormats.h), a
// list item a block of a QTextList, a hyperlink an anchor.

#include "Document.h"

class QTextDocument;

namespace velmor {

// Replaces the whole content of `document` with `model`. A run without a font
// name takes the document's default font.
void fillDocument(QTextDocument& document, const rtf::Document& model);

// The content of `document`, one paragraph per block. Formats the document
// leaves unset (family, size) come from its default font, so every run has a
// font name and a size; a generic family ("Sans Serif") is named by the font
// the platform shows for it. Reads the raw text: no-break spaces, line separators
// (U+2028) and control characters stay as they are.
rtf::Document readDocument(const QTextDocument& document);

} // namespace velmor
