#include "DocumentMirror.h"

#include "RtfBridge.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace velmor {

DocumentMirror::DocumentMirror(const QTextDocument& document, QObject* parent)
    : QObject(parent), document_(&document)
{
    connect(&document, &QTextDocument::contentsChange, this, &DocumentMirror::contentsChange);
    resynchronise();
}

void DocumentMirror::follow(const QTextDocument& document)
{
    if (document_ == &document)
        return;
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = &document;
    connect(&document, &QTextDocument::contentsChange, this, &DocumentMirror::contentsChange);
    resynchronise();
}

void DocumentMirror::resynchronise()
{
    paragraphs_.clear();
    paragraphs_.reserve(std::size_t(document_->blockCount()));
    const QFont base = document_->defaultFont();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
        paragraphs_.push_back(std::make_shared<const rtf::Paragraph>(readParagraph(block, base)));
}

void DocumentMirror::contentsChange(int position, int, int added)
{
    // The blocks the change touches now; before it, the same first block and
    // as many fewer or more as the document lost or gained.
    const QTextBlock firstBlock = document_->findBlock(position);
    QTextBlock lastBlock = document_->findBlock(position + added);
    if (!lastBlock.isValid())
        lastBlock = document_->lastBlock();
    if (!firstBlock.isValid()) {
        resynchronise();
        return;
    }
    const int first = firstBlock.blockNumber();
    const int lastNow = std::max(first, lastBlock.blockNumber());
    const int gained = document_->blockCount() - int(paragraphs_.size());
    const int lastBefore = lastNow - gained;
    if (lastBefore < first || lastBefore >= int(paragraphs_.size())) {
        resynchronise();
        return;
    }
    Snapshot fresh;
    fresh.reserve(std::size_t(lastNow - first + 1));
    const QFont base = document_->defaultFont();
    QTextBlock block = firstBlock;
    for (int i = first; i <= lastNow && block.isValid(); ++i, block = block.next())
        fresh.push_back(std::make_shared<const rtf::Paragraph>(readParagraph(block, base)));
    const auto from = paragraphs_.begin() + first;
    paragraphs_.erase(from, paragraphs_.begin() + lastBefore + 1);
    paragraphs_.insert(paragraphs_.begin() + first, fresh.begin(), fresh.end());
}

rtf::Document DocumentMirror::toDocument(const Snapshot& snapshot)
{
    rtf::Document document;
    document.paragraphs.reserve(snapshot.size());
    for (const auto& paragraph : snapshot)
        document.paragraphs.push_back(*paragraph);
    return document;
}

} // namespace velmor
