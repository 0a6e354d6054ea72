#pragma once
// Files dropped on the window open as Open opens them; dropped text is still
// text, which the editor inserts where it falls.

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;

namespace velmor {

// The local file a drop carries, or an empty string when it carries none
// (text, a web address, a remote file).
QString droppedFile(const QMimeData* data);

class FileDrops : public QObject
{
public:
    using Open = std::function<void(const QString& file)>;
    FileDrops(Open open, QObject* parent);

    // Takes the drops of `widget` (the window, the editor's viewport) that
    // carry a file, before the widget does.
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open open_;
};

} // namespace velmor
