#pragma once
// Work that can take longer than a user waits without a word: while it runs
// the window repaints and answers, the status line shows how far it has come
// once half a second has passed, and Esc gives the work up. Other input is
// held back meanwhile, so the document cannot change under the work; work
// that the event loop drives in slices (the rest of a file being opened)
// lets it through instead, and hears of Esc through `onCancel`.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace velmor {

class StatusLine;

// What step() throws once Esc was pressed.
struct WorkCancelled
{
};

class LongWork final : public QObject
{
public:
    // `what` names the work in the status line, as in "Открывается файл".
    enum class Input { Held, Passed };
    LongWork(StatusLine& status, QString what, Input input = Input::Held);
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Called by the work now and then with how far it has come; lets the
    // window answer. Throws WorkCancelled once Esc was pressed.
    void step(int percent);
    // Shows how far the work has come, leaving the window to the event loop.
    void show(int percent);

    // Called, from the event loop, once Esc was pressed while input passes.
    std::function<void()> onCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusLine& status_;
    QString what_;
    QElapsedTimer started_;
    // The first step answers at once, so input already waiting is seen early.
    qint64 lastAnswered_ = -1000;
    bool shown_ = false;
    bool cancelled_ = false;
    Input input_;
    // The status line as it was, given back when the work ends.
    bool wasSimple_ = false;
    QString simpleText_;
};

// Runs `work` as long work named `what`, handing it the progress to report to.
// Returns false when Esc gave it up; the status line then says `cancelled`.
using ProgressReport = std::function<void(int percent)>;
bool runLongWork(StatusLine& status, const QString& what, const QString& cancelled,
                 const std::function<void(const ProgressReport&)>& work);

} // namespace velmor
