/*
 * Keeps the number of laid-out lines of each paragraph of one document, with their total and a
 * running sum up to some paragraph. An edit reported by the document only marks a range of
 * paragraphs stale; the next question recounts that range and corrects both sums by the
 * differences. So `total_` equals the sum of `counts_` between calls, stale entries included.
 * Questions first go through `follow`, which starts afresh when the document is another one.
 */
#include "LineCounts.h"

#include "LazyLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace velmor {

int blockLineCount(const QTextBlock& block)
{
    // A paragraph without laid-out lines still counts as one.
    const int n = paragraphLineCount(block);
    return n > 0 ? n : 1;
}

void LineCounts::follow(const QTextDocument* document)
{
    if (document_ == document)
        return;
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    allStale_ = true;
    connect(document, &QTextDocument::contentsChange, this, &LineCounts::changed);
}

void LineCounts::changed(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (allStale_)
        return;
    const int oldCount = int(counts_.size());
    const int newCount = document_->blockCount();
    const int first = document_->findBlock(position).blockNumber();
    const QTextBlock lastBlock = document_->findBlock(position + added);
    const int last = lastBlock.isValid() ? lastBlock.blockNumber() : newCount - 1;
    // Splitting one paragraph of ten into three at number 4 gives `first` 4, `last` 6, `touched` 3
    // and `replaced` 3 - (12 - 10) = 1.
    const int touched = last - first + 1;
    // The paragraphs the change replaced: as many as it left, less those it added.
    const int replaced = touched - (newCount - oldCount);
    if (first < 0 || touched < 1 || replaced < 1 || first + replaced > oldCount) {
        allStale_ = true;
        return;
    }
    // Must come before `counts_` changes: stepping back subtracts the old counts, and afterwards
    // the sum covers only paragraphs the edit left alone.
    if (first < sumAt_)
        moveSumTo(first);
    for (int i = first; i < first + replaced; ++i)
        total_ -= counts_[std::size_t(i)];
    const auto at = counts_.begin() + first;
    if (touched > replaced)
        counts_.insert(at, std::size_t(touched - replaced), 0);
    else if (touched < replaced)
        counts_.erase(at, at + (replaced - touched));
    // Zeros add nothing to `total_`, so the recount can simply add the new count less the stored
    // one.
    std::fill_n(counts_.begin() + first, touched, 0);

    if (staleFrom_ == staleTo_) {
        staleFrom_ = first;
        staleTo_ = last + 1;
        return;
    }
    // The stale paragraphs after the change moved with it.
    if (staleTo_ > first)
        staleTo_ = std::max(staleTo_ + (newCount - oldCount), last + 1);
    else
        staleTo_ = last + 1;
    staleFrom_ = std::min(staleFrom_, first);
    staleTo_ = std::min(staleTo_, newCount);
}

bool LineCounts::bringUpToDate(int limit)
{
    const QTextDocument* doc = document_;
    layOutWholeDocument(*doc);
    const QTextOption option = doc->defaultTextOption();
    // Any of these can change where lines wrap in every paragraph, without a contents change to
    // tell of it.
    if (doc->textWidth() != width_ || doc->documentMargin() != margin_ ||
        int(option.wrapMode()) != wrapMode_ || doc->defaultFont() != font_) {
        width_ = doc->textWidth();
        margin_ = doc->documentMargin();
        wrapMode_ = int(option.wrapMode());
        font_ = doc->defaultFont();
        allStale_ = true;
    }
    // A change that reached no one here (none should) shows in the block count.
    if (counts_.size() != std::size_t(doc->blockCount()))
        allStale_ = true;
    if (allStale_) {
        counts_.assign(std::size_t(doc->blockCount()), 0);
        total_ = 0;
        sumAt_ = 0;
        sumBefore_ = 0;
        staleFrom_ = 0;
        staleTo_ = doc->blockCount();
        allStale_ = false;
    }
    if (staleFrom_ == staleTo_)
        return true;
    // Comparing the difference keeps a very large `limit` from overflowing the addition.
    const int to = staleTo_ - staleFrom_ > limit ? staleFrom_ + limit : staleTo_;
    QTextBlock block = doc->findBlockByNumber(staleFrom_);
    for (int i = staleFrom_; i < to && block.isValid(); ++i, block = block.next()) {
        const int n = blockLineCount(block);
        total_ += n - counts_[std::size_t(i)];
        if (i < sumAt_)
            sumBefore_ += n - counts_[std::size_t(i)];
        counts_[std::size_t(i)] = n;
    }
    if (to < staleTo_) {
        // The next call resumes here; the sums already include what was counted.
        staleFrom_ = to;
        return false;
    }
    staleFrom_ = staleTo_ = 0;
    return true;
}

int LineCounts::total(const QTextDocument* document)
{
    follow(document);
    bringUpToDate();
    return int(total_);
}

bool LineCounts::catchUp(const QTextDocument* document, int blocks)
{
    follow(document);
    return bringUpToDate(blocks);
}

int LineCounts::before(const QTextDocument* document, int blockNumber)
{
    follow(document);
    bringUpToDate();
    moveSumTo(std::clamp(blockNumber, 0, int(counts_.size())));
    return int(sumBefore_);
}

void LineCounts::moveSumTo(int blockNumber)
{
    // Walks from the last paragraph asked about, so questions about nearby ones cost little.
    for (; sumAt_ < blockNumber; ++sumAt_)
        sumBefore_ += counts_[std::size_t(sumAt_)];
    for (; sumAt_ > blockNumber; --sumAt_)
        sumBefore_ -= counts_[std::size_t(sumAt_ - 1)];
}

} // namespace velmor
