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

    // The current paragraph ends; `alignment` is the one in force at its end.
    virtual void endParagraph(Alignment alignment) = 0;

    // How far reading has come, in bytes from the `{` that opens the RTF;
    // called about every ProgressStep bytes, for a progress display or to
    // let go of input already read.
    static constexpr std::size_t ProgressStep = std::size_t(1) << 20;
    virtual void progress(std::size_t bytesRead) { (void)bytesRead; }
};

// Collects what the reader delivers into a Document, merging neighbouring
// runs of equal format.
class DocumentBuilder final : public Sink
{
public:
    void text(std::u16string_view text, const CharFormat& format) override;
    void endParagraph(Alignment alignment) override;

    Document take() { return std::move(document_); }

private:
    Document document_;
    Paragraph current_;
};

} // namespace velmor::rtf
