#pragma once
// The editor's document in the Qt-free model, kept up to date paragraph by
// paragraph as the document changes. A recovery copy is taken from it without
// reading a 10 MB document on the user-interface thread: a snapshot shares
// the paragraphs instead of copying them, and a worker thread writes it.

#include "Document.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace velmor {

// One paragraph of the mirror. Lists and pictures are tables of the whole
// document, which a paragraph read alone cannot fill: what the tables would
// say of it is kept beside it, and put together when the snapshot is written.
struct MirroredParagraph
{
    // Its `list` is 0; its runs' `picture` counts in `pictures`.
    rtf::Paragraph paragraph;

    struct ListItem
    {
        // The list the editor's bridge made it for (0: none), the QTextList
        // object, the level and that level's format.
        int listId = 0;
        int listObject = 0;
        int level = 0;
        rtf::ListLevel format;
    };
    struct Picture
    {
        // The image's name; a data: URL holds the picture itself. Other
        // names hold their image resource. Both share Qt's copy.
        QString name;
        QVariant resource;
        int widthTwips = 0;
        int heightTwips = 0;
    };
    // Only list items and paragraphs with pictures carry these.
    struct Extras
    {
        std::optional<ListItem> list;
        std::vector<Picture> pictures;
    };
    std::unique_ptr<const Extras> extras;
};

class DocumentMirror : public QObject
{
    Q_OBJECT
public:
    using Snapshot = std::vector<std::shared_ptr<const MirroredParagraph>>;

    explicit DocumentMirror(QTextDocument& document, QObject* parent = nullptr);

    // Follows `document` from now on: the editor hands a loaded file over as a
    // document of its own, and the copy must never keep the text it replaced.
    // A long document is read in slices while the window answers; one this
    // mirror followed before and that has not changed since (an undone
    // whole-text step brings its document back) is not read again.
    void follow(QTextDocument& document);

    // Reads the whole document again: after the base font changed, which
    // every run's font follows without a change of the content.
    void resynchronise();
    // The whole document; what is not read yet is read first.
    Snapshot snapshot();
    // Whether every paragraph is read.
    bool complete() const { return complete_; }
    // The document the snapshot holds, lists and pictures included; safe on
    // any thread.
    static rtf::Document toDocument(const Snapshot& snapshot);

private:
    void contentsChange(int position, int removed, int added);
    std::shared_ptr<const MirroredParagraph> mirror(const QTextBlock& block) const;
    // Reads on from the first paragraph not read yet: `characters` worth, or all.
    void readOn(long long characters);
    void keepForLater();

    // Guarded: the control deletes a document it made itself when it is handed another.
    QPointer<QTextDocument> document_;
    // The first paragraphs of the document, all of them once complete_.
    Snapshot paragraphs_;
    bool complete_ = true;
    // The document's paragraphs as of the last change heard of.
    int blocks_ = 0;
    QTimer* reading_;
};

} // namespace velmor
