#pragma once
// Opening a file without making the user wait for all of it. A worker thread
// reads the file; its first part becomes the editor's document as soon as it
// is read, and the rest is appended in short slices between the window's
// other events, so the window answers and the user may read, scroll and type
// in what is shown meanwhile. The previous document is kept until the end:
// giving the open up puts it back as it was.
//
// While the rest loads, the document is not the file yet. The history starts
// only once all of it is in (typing meanwhile is kept, but cannot be taken
// back), and whoever writes the document out must wait for finish() first.

#include "EditorSurface.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace velmor {

class DocumentFiller;

class SlicedLoad : public QObject
{
    Q_OBJECT
public:
    // Reads the file and starts reading it apart; PlatformError naming the
    // file and the reason when it cannot be read, the editor untouched.
    SlicedLoad(EditorSurface& editor, const QString& name);
    ~SlicedLoad() override;
    SlicedLoad(const SlicedLoad&) = delete;
    SlicedLoad& operator=(const SlicedLoad&) = delete;

    // Waits for the first part and makes it the editor's document; the rest
    // follows in slices from the event loop. `progress` hears how far the
    // open has come, in percent, now and then; it may throw to give the open
    // up, leaving the editor as it was.
    void showFirstPart(const EditorLines::LoadProgress& progress);
    // Appends all the rest now, with `progress` as above; giving up here
    // leaves the restoring to cancel().
    void finish(const EditorLines::LoadProgress& progress);
    // The previous document comes back as it was, and the reading stops.
    void cancel();

    bool shown() const { return held_.document != nullptr || complete_; }
    bool complete() const { return complete_; }
    int percent() const;
    // What the file held; once complete().
    const LoadedFile& loaded() const { return loaded_; }

    // Longest a slice of building takes, in milliseconds; the layout of the
    // slice comes on top. Short enough that typing stays instant.
    static constexpr int SliceMilliseconds = 20;
    // A file up to this size is built whole before it is shown, as it opens
    // in well under a second.
    static constexpr std::size_t WholeFileBytes = 1024 * 1024;

signals:
    void progressed(int percent);
    // All of the file is in the document, which now has a history of its own.
    void finished();
    // The reader failed; the previous document is back.
    void failed(const QString& message);

public:
    // Between the reader thread and the window's.
    struct Reading;
    struct Batch
    {
        std::vector<rtf::Paragraph> paragraphs;
        // How far into the file the reader was when the batch was full.
        std::size_t bytesRead = 0;
    };

private:
    // Moves what the reader has published into pending_.
    void takeBatches();
    // Waits up to `milliseconds` for the reader to publish more.
    void waitForBatches(int milliseconds);
    // Appends pending paragraphs until `milliseconds` or `characters` are spent.
    void build(int milliseconds, std::size_t characters);
    // Appends to the shown document, the user's caret staying where it was.
    void buildShown(int milliseconds);
    void slice();
    void completeLoad();
    bool readerDone() const;

    EditorSurface& editor_;
    std::shared_ptr<Reading> reading_;
    std::thread reader_;
    std::deque<Batch> pending_;
    std::size_t nextParagraph_ = 0;
    std::size_t builtBytes_ = 0;
    // The lists and pictures that paragraphs name, known once the reader is done.
    rtf::Document tables_;
    bool tablesTaken_ = false;
    bool plainText_ = false;
    std::unique_ptr<QTextDocument> firstPart_;
    std::unique_ptr<DocumentFiller> filler_;
    EditorSurface::HeldDocument held_;
    // Characters a slice takes at most; follows how long the layout of a slice takes.
    std::size_t sliceCharacters_ = 16 * 1024;
    QTimer sliceTimer_;
    bool complete_ = false;
    LoadedFile loaded_;
};

} // namespace velmor
