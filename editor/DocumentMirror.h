#pragma once
// The editor's document in the Qt-free model, kept up to date paragraph by
// paragraph as the document changes. A recovery copy is taken from it without
// reading a 10 MB document on the user-interface thread: a snapshot shares
// the paragraphs instead of copying them, and a worker thread writes it.

#include "Document.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QTextDocument;

namespace velmor {

class DocumentMirror : public QObject
{
    Q_OBJECT
public:
    using Snapshot = std::vector<std::shared_ptr<const rtf::Paragraph>>;

    explicit DocumentMirror(const QTextDocument& document, QObject* parent = nullptr);

    // Follows `document` from now on: the editor hands a loaded file over as a
    // document of its own, and the copy must never keep the text it replaced.
    void follow(const QTextDocument& document);

    // Reads the whole document again: after the base font changed, which
    // every run's font follows without a change of the content.
    void resynchronise();
    Snapshot snapshot() const { return paragraphs_; }
    static rtf::Document toDocument(const Snapshot& snapshot);

private:
    void contentsChange(int position, int removed, int added);

    // Guarded: the control deletes a document it made itself when it is handed another.
    QPointer<const QTextDocument> document_;
    Snapshot paragraphs_;
};

} // namespace velmor
