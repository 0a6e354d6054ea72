#pragma once
// Between the editor's QTextDocument and the Qt-free document model that the
// RTF reader and writer speak: a paragraph is a QTextBlock with its block
// format, a run a fragment with its character format (RtfBridgeFormats.h), a
// list item a block of a QTextList, a hyperlink an anchor.

#include "Document.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <memory>

class QFont;
class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextImageFormat;
class QVariant;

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

    // Paragraphs of table rows are held until the first paragraph after the
    // table, or finish(), builds their table; `model`'s rows must be there by then.
    void append(const rtf::Paragraph& paragraph);
    void finish();
    // Where the next paragraph goes; it follows what others insert there.
    QTextCursor& cursor();

private:
    struct Building;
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

// One block of it, as readDocument reads each, with the left margin its list
// adds taken off (`listIndent`, in pixels). Images are left out unless
// `pictureIndex` names each (1-based, as the runs' `picture`; 0 leaves it out).
using PictureIndex = std::function<int(const QTextImageFormat&)>;
rtf::Paragraph readParagraph(const QTextBlock& block, const QFont& defaultFont,
                             double listIndent = 0.0, const PictureIndex& pictureIndex = {});

// Numbers a document's lists as its blocks are met in order: the QTextLists
// the bridge made for one model list (their ListIdProperty) are that list
// again; any other QTextList is a list of its own.
class ModelLists
{
public:
    explicit ModelLists(std::vector<rtf::List>& lists) : lists_(lists) {}

    // The model list (1-based) of an item of the QTextList `listObject`
    // (its object index) at `level`; `format` is that level's.
    int item(int listObject, int listId, int level, const rtf::ListLevel& format);

private:
    std::vector<rtf::List>& lists_;
    std::map<int, int> listOfObject_;
    std::map<int, int> listOfId_;
};

// The pixels a QTextList at `levelIndex` indents its blocks by.
double listIndentPixels(const QTextDocument& document, int levelIndex);

// A picture as the model keeps it from an image resource of the document
// (file bytes, or a decoded image): PNG and JPEG bytes as they are, other
// images as PNG; without its size. Empty when there is no image. Safe on any
// thread.
std::optional<rtf::Picture> pictureOf(const QVariant& resource);

} // namespace velmor
