#pragma once
// How many laid-out lines each paragraph of the editor's document has, kept
// as the text changes instead of counted again over the whole document at
// every keystroke: a change marks the paragraphs it touched, and only those are
// asked again, once the layout has reached them. What lays out every paragraph
// again (another width, base font, wrap mode or margin) makes all of them
// counted again.

#include <QFont>
#include <QObject>
#include <QPointer>

#include <limits>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace velmor {

// Lines of a block as laid out; a block the layout has not reached yet counts as one.
int blockLineCount(const QTextBlock& block);

class LineCounts : public QObject
{
public:
    explicit LineCounts(QObject* parent = nullptr) : QObject(parent) {}

    // Lines of every paragraph; lays out what is not laid out yet.
    int total(const QTextDocument* document);
    // Lines of the paragraphs before paragraph `blockNumber`.
    int before(const QTextDocument* document, int blockNumber);
    // Counts up to `blocks` paragraphs not counted since they changed, and
    // tells whether all are counted: half a million paragraphs come in with
    // a long file, and counting them at once would stop the window.
    bool catchUp(const QTextDocument* document, int blocks);

private:
    void follow(const QTextDocument* document);
    void changed(int position, int removed, int added);
    // Counts at most `limit` paragraphs; whether all are counted.
    bool bringUpToDate(int limit = std::numeric_limits<int>::max());
    // Walks the running sum to paragraph `blockNumber`.
    void moveSumTo(int blockNumber);

    QPointer<const QTextDocument> document_;
    std::vector<int> counts_;
    long long total_ = 0;
    // The lines of paragraphs [0, sumAt_): the caret asks near where it
    // last asked, so the sum is walked from there, not from the start.
    int sumAt_ = 0;
    long long sumBefore_ = 0;
    // Paragraphs [staleFrom_, staleTo_) may have another count than counts_ says.
    int staleFrom_ = 0;
    int staleTo_ = 0;
    bool allStale_ = true;
    // What the counts were taken under.
    qreal width_ = -1;
    qreal margin_ = -1;
    int wrapMode_ = -1;
    QFont font_;
};

} // namespace velmor
