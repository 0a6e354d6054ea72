#include "SlicedLoad.h"

#include "DocumentFile.h"
#include "FileAccess.h"
#include "Reader.h"
#include "RtfBridge.h"
#include "Sink.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTextDocument>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace velmor {

namespace {

// The first part holds a screenful and more, so that scrolling a little
// finds text at once.
constexpr std::size_t FirstPartCharacters = 32 * 1024;
constexpr std::size_t FirstPartParagraphs = 400;
// The reader hands paragraphs over in batches this large.
constexpr std::size_t BatchCharacters = 64 * 1024;
constexpr std::size_t BatchParagraphs = 1024;

struct Stopped
{
};

std::size_t charactersOf(const rtf::Paragraph& paragraph)
{
    std::size_t characters = 1;
    for (const rtf::Run& run : paragraph.runs)
        characters += run.text.size();
    return characters;
}

// A paragraph that names a list, a picture or a table row needs the
// document's tables, which the reader knows only at the end.
bool needsTables(const rtf::Paragraph& paragraph)
{
    if (paragraph.list > 0 || paragraph.tableRow > 0)
        return true;
    return std::any_of(paragraph.runs.begin(), paragraph.runs.end(),
                       [](const rtf::Run& run) { return run.format.picture > 0; });
}

} // namespace

struct SlicedLoad::Reading
{
    std::string bytes;
    std::mutex mutex;
    std::condition_variable published;
    std::deque<Batch> batches;
    bool done = false;
    // Without paragraphs: they came in the batches.
    rtf::LoadedDocument result;
    std::string error;
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> bytesRead{0};

    void publish(Batch& batch, bool last = false)
    {
        {
            const std::lock_guard lock(mutex);
            if (!batch.paragraphs.empty())
                batches.push_back(std::move(batch));
            done = done || last;
        }
        batch = {};
        published.notify_one();
    }
};

namespace {

// Gathers what the reader delivers into batches. Once a paragraph names a
// list or a picture, the rest waits for the end of the file, which brings
// the tables they need.
class BatchingSink final : public rtf::Sink
{
public:
    using Reading = SlicedLoad::Reading;
    using Batch = SlicedLoad::Batch;

    explicit BatchingSink(Reading& reading) : reading_(reading) {}

    void text(std::u16string_view text, const rtf::CharFormat& format) override
    {
        rtf::appendText(current_, text, format);
    }

    void endParagraph(const rtf::ParagraphFormat& format) override
    {
        static_cast<rtf::ParagraphFormat&>(current_) = format;
        holding_ = holding_ || needsTables(current_);
        characters_ += charactersOf(current_);
        batch_.paragraphs.push_back(std::move(current_));
        current_ = {};
        if (holding_ || (batch_.paragraphs.size() < BatchParagraphs &&
                         characters_ - publishedCharacters_ < BatchCharacters))
            return;
        if (reading_.stop)
            throw Stopped{};
        // Plain text reports no bytes read; its characters stand in for them.
        batch_.bytesRead =
            std::max(reading_.bytesRead.load(), std::min(characters_, reading_.bytes.size()));
        publishedCharacters_ = characters_;
        reading_.publish(batch_);
    }

    void documentLists(std::vector<rtf::List> lists) override
    {
        reading_.result.document.lists = std::move(lists);
    }
    void documentPictures(std::vector<rtf::Picture> pictures) override
    {
        reading_.result.document.pictures = std::move(pictures);
    }
    void endRow(const rtf::TableRow& row) override
    {
        reading_.result.document.tableRows.push_back(row);
    }
    void progress(std::size_t bytesRead) override
    {
        reading_.bytesRead = bytesRead;
        if (reading_.stop)
            throw Stopped{};
    }

    void finish()
    {
        batch_.bytesRead = reading_.bytes.size();
        reading_.publish(batch_, true);
    }

private:
    Reading& reading_;
    Batch batch_;
    rtf::Paragraph current_;
    std::size_t characters_ = 0;
    std::size_t publishedCharacters_ = 0;
    bool holding_ = false;
};

void readApart(const std::shared_ptr<SlicedLoad::Reading>& reading)
{
    BatchingSink sink(*reading);
    try {
        rtf::LoadedDocument result = rtf::loadDocument(reading->bytes, sink);
        result.document.lists = std::move(reading->result.document.lists);
        result.document.pictures = std::move(reading->result.document.pictures);
        result.document.tableRows = std::move(reading->result.document.tableRows);
        {
            const std::lock_guard lock(reading->mutex);
            reading->result = std::move(result);
        }
        sink.finish();
    } catch (const Stopped&) {
    } catch (const std::exception& error) {
        {
            const std::lock_guard lock(reading->mutex);
            reading->error = error.what();
            reading->done = true;
        }
        reading->published.notify_one();
    }
}

} // namespace

SlicedLoad::SlicedLoad(EditorSurface& editor, const QString& name)
    : editor_(editor), reading_(std::make_shared<Reading>())
{
    reading_->bytes = readWholeFile(name);
    plainText_ = !rtf::looksLikeRtf(reading_->bytes);
    reader_ = std::thread(readApart, reading_);
    sliceTimer_.setSingleShot(true);
    connect(&sliceTimer_, &QTimer::timeout, this, &SlicedLoad::slice);
}

SlicedLoad::~SlicedLoad()
{
    // The reader looks at `stop` at least once a megabyte.
    reading_->stop = true;
    reader_.join();
    // The filler's cursor goes before the document it writes into.
    filler_.reset();
}

bool SlicedLoad::readerDone() const
{
    const std::lock_guard lock(reading_->mutex);
    return reading_->done;
}

void SlicedLoad::takeBatches()
{
    const std::lock_guard lock(reading_->mutex);
    for (Batch& batch : reading_->batches)
        pending_.push_back(std::move(batch));
    reading_->batches.clear();
    if (reading_->done && !tablesTaken_ && reading_->error.empty()) {
        // Taken with the last batches, before any paragraph that needs them is built.
        tables_.lists = std::move(reading_->result.document.lists);
        tables_.pictures = std::move(reading_->result.document.pictures);
        tables_.tableRows = std::move(reading_->result.document.tableRows);
        tablesTaken_ = true;
    }
}

void SlicedLoad::waitForBatches(int milliseconds)
{
    std::unique_lock lock(reading_->mutex);
    reading_->published.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [&] { return reading_->done || !reading_->batches.empty(); });
}

int SlicedLoad::percent() const
{
    const std::size_t size = std::max<std::size_t>(reading_->bytes.size(), 1);
    if (!shown())
        return int(100 * reading_->bytesRead.load() / size / 2);
    return std::min(99, int(100 * builtBytes_ / size));
}

void SlicedLoad::build(int milliseconds, std::size_t characters)
{
    QElapsedTimer clock;
    clock.start();
    std::size_t built = 0;
    QTextCursor& cursor = filler_->cursor();
    // One edit per slice: Qt lays the slice out once, at its end.
    cursor.beginEditBlock();
    while (!pending_.empty()) {
        Batch& batch = pending_.front();
        while (nextParagraph_ < batch.paragraphs.size()) {
            const rtf::Paragraph& paragraph = batch.paragraphs[nextParagraph_++];
            filler_->append(paragraph);
            built += charactersOf(paragraph);
            if (built >= characters ||
                ((nextParagraph_ & 63) == 0 && clock.elapsed() >= milliseconds))
                break;
        }
        if (nextParagraph_ < batch.paragraphs.size())
            break;
        builtBytes_ = batch.bytesRead;
        pending_.pop_front();
        nextParagraph_ = 0;
    }
    // A table at the end of the file waits for no paragraph after it.
    if (pending_.empty() && tablesTaken_)
        filler_->finish();
    cursor.endEditBlock();
}

void SlicedLoad::buildShown(int milliseconds)
{
    QTextEdit* edit = editor_.control();
    const QTextCursor caret = edit->textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    const int end = editor_.document()->characterCount() - 1;
    QElapsedTimer clock;
    clock.start();
    {
        // The appended text is the file's, no change of the user's.
        const QSignalBlocker quiet(edit);
        build(milliseconds, sliceCharacters_);
        // A caret at the end would be pushed along by every slice.
        if (position == end || anchor == end) {
            QTextCursor kept(editor_.document());
            kept.setPosition(anchor);
            kept.setPosition(position, QTextCursor::KeepAnchor);
            edit->setTextCursor(kept);
        }
    }
    // The layout of a slice comes after its building: slices shrink until
    // both fit in about twice the building's time.
    const qint64 spent = clock.elapsed();
    if (spent > 2 * milliseconds)
        sliceCharacters_ = std::max<std::size_t>(sliceCharacters_ / 2, 1024);
    else if (spent < milliseconds)
        sliceCharacters_ = std::min<std::size_t>(sliceCharacters_ * 3 / 2, 4 * 1024 * 1024);
}

void SlicedLoad::showFirstPart(const EditorLines::LoadProgress& progress)
{
    auto report = [&] {
        if (progress)
            progress(percent());
    };
    auto enough = [&] {
        std::size_t characters = 0, paragraphs = 0;
        for (const Batch& batch : pending_) {
            paragraphs += batch.paragraphs.size();
            for (const rtf::Paragraph& paragraph : batch.paragraphs)
                characters += charactersOf(paragraph);
            if (characters >= FirstPartCharacters || paragraphs >= FirstPartParagraphs)
                return true;
        }
        return false;
    };
    // A small file is shown whole, as soon as it is read.
    const bool whole = reading_->bytes.size() <= WholeFileBytes;
    for (;;) {
        takeBatches();
        if (tablesTaken_ || readerDone() || (!whole && enough()))
            break;
        report();
        waitForBatches(20);
    }
    {
        const std::lock_guard lock(reading_->mutex);
        if (!reading_->error.empty())
            throw PlatformError(reading_->error);
    }
    std::unique_ptr<QTextDocument> fresh = editor_.newDocument();
    filler_ = std::make_unique<DocumentFiller>(*fresh, tables_, plainText_);
    if (whole) {
        while (!pending_.empty()) {
            build(50, std::numeric_limits<std::size_t>::max());
            report();
        }
    } else {
        build(1000, FirstPartCharacters);
    }
    held_ = editor_.exchangeDocument(std::move(fresh), qsizetype(reading_->bytes.size()));
    if (pending_.empty() && tablesTaken_) {
        completeLoad();
        return;
    }
    // The history starts once the whole file is in: undoing a slice would
    // take the file's own text away.
    editor_.document()->setUndoRedoEnabled(false);
    sliceTimer_.start(0);
}

void SlicedLoad::slice()
{
    takeBatches();
    {
        const std::lock_guard lock(reading_->mutex);
        if (!reading_->error.empty()) {
            const QString message = QString::fromStdString(reading_->error);
            cancel();
            emit failed(message);
            return;
        }
    }
    if (pending_.empty()) {
        if (tablesTaken_)
            completeLoad();
        else
            sliceTimer_.start(10);
        return;
    }
    buildShown(SliceMilliseconds);
    emit progressed(percent());
    sliceTimer_.start(0);
}

void SlicedLoad::finish(const EditorLines::LoadProgress& progress)
{
    sliceTimer_.stop();
    while (!complete_) {
        takeBatches();
        {
            const std::lock_guard lock(reading_->mutex);
            if (!reading_->error.empty())
                throw PlatformError(reading_->error);
        }
        if (pending_.empty() && tablesTaken_) {
            completeLoad();
            break;
        }
        if (pending_.empty())
            waitForBatches(20);
        else
            buildShown(50);
        if (progress)
            progress(percent());
    }
}

void SlicedLoad::completeLoad()
{
    sliceTimer_.stop();
    filler_.reset();
    const rtf::LoadedDocument& result = reading_->result;
    loaded_ = {result.kind == rtf::FileKind::Rtf,
               result.encoding,
               result.byteOrderMark,
               result.lineEnds,
               result.finalLineBreak,
               result.losses};
    // What the user typed meanwhile stays; the history starts here.
    editor_.document()->setUndoRedoEnabled(true);
    if (held_.document)
        held_.document.release()->deleteLater();
    complete_ = true;
    emit finished();
}

void SlicedLoad::cancel()
{
    sliceTimer_.stop();
    reading_->stop = true;
    filler_.reset();
    if (held_.document)
        editor_.restoreDocument(std::move(held_));
    held_ = {};
}

} // namespace velmor
