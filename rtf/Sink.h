#pragma once
// Where the reader delivers the document, piece by piece, in reading order.

#include "Document.h"

#include <cstddef>
#include <string_view>

namespace velmor::rtf {

class Sink
{
public:
    virtual ~Sink() = default;

    // Text of the current paragraph in one format. Consecutive calls may carry
    // the same format.
    virtual void text(std::u16string_view text, const CharFormat& format) = 0;

    // The current paragraph ends; `format` is the one in force at its end.
    // A paragraph in a table names its row (counting the rows endRow has
    // delivered before it) and its cell.
    virtual void endParagraph(const ParagraphFormat& format) = 0;
    // The paragraph just delivered was the last of its table cell.
    virtual void endCell() {}
    // The row the paragraphs just delivered are in ends; every row with a
    // paragraph in it comes, and holds at least as many cells as they name.
    virtual void endRow(const TableRow& row) { (void)row; }

    // The lists the paragraphs' `list` indexes name, once the document is read.
    virtual void documentLists(std::vector<List> lists) { (void)lists; }
    // The pictures the runs' `picture` indexes name, once the document is read.
    virtual void documentPictures(std::vector<Picture> pictures) { (void)pictures; }

    // How far reading has come, in bytes from the `{` that opens the RTF;
    // called about every ProgressStep bytes, for a progress display or to
    // let go of input already read.
    static constexpr std::size_t ProgressStep = std::size_t(1) << 20;
    virtual void progress(std::size_t bytesRead) { (void)bytesRead; }
};

// Adds `text` to the paragraph's last run when that has the same format, else
// as a run of its own; empty text adds nothing.
void appendText(Paragraph& paragraph, std::u16string_view text, const CharFormat& format);

// Collects what the reader delivers into a Document, merging neighbouring
// runs of equal format.
class DocumentBuilder final : public Sink
{
public:
    void text(std::u16string_view text, const CharFormat& format) override;
    void endParagraph(const ParagraphFormat& format) override;
    void documentLists(std::vector<List> lists) override { document_.lists = std::move(lists); }
    void documentPictures(std::vector<Picture> pictures) override
    {
        document_.pictures = std::move(pictures);
    }
    void endRow(const TableRow& row) override { document_.tableRows.push_back(row); }

    Document take() { return std::move(document_); }

private:
    Document document_;
    Paragraph current_;
};

} // namespace velmor::rtf
