#pragma once
// Between the editor's QTextDocument and the Qt-free document model that the
// RTF reader and writer speak: a paragraph is a QTextBlock with its block
// format, a run a fragment with its character format (RtfBridgeFormats.h), a
// list item a block of a QTextList, a hyperlink an anchor.

#include "Document.h"

#include <cstddef>
#include <functional>
#include <memory>

class QFont;
class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace velmor {

// Replaces the whole content of `document` with `model`. A run without a font
// name takes the document's default font. `progress`, when given, hears now
// and then how many paragraphs are in; it may throw to stop the filling.
// With `plainText` every run takes the document's base format.
using FillProgress = std::function<void(std::size_t done, std::size_t total)>;
void fillDocument(QTextDocument& document, const rtf::Document& model,
                  const FillProgress& progress = {}, bool plainText = false);

// Builds a document paragraph by paragraph after what it holds, for a file
// that is read and shown in parts. The first paragraph goes into the
// document's last block. `model` names the lists and pictures the paragraphs
// refer to; it must outlive the filler, and may gain them later.
class DocumentFiller
{
public:
    DocumentFiller(QTextDocument& document, const rtf::Document& model, bool plainText = false);
    ~DocumentFiller();
    DocumentFiller(const DocumentFiller&) = delete;
    DocumentFiller& operator=(const DocumentFiller&) = delete;

    void append(const rtf::Paragraph& paragraph);
    // Where the next paragraph goes; it follows what others insert there.
    QTextCursor& cursor();

private:
    struct Building;
    QTextDocument& document_;
    const rtf::Document& model_;
    bool plainText_;
    std::unique_ptr<Building> building_;
};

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
