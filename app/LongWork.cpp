#include "LongWork.h"

#include "StatusLine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace velmor {

namespace {

// Half a second without a word is as long as a user waits calmly.
constexpr qint64 QuietMilliseconds = 500;
// The window answers at least this often: well inside the tenth of a second
// after which a user feels it stuck, since a piece of work between two
// answers can itself take some tens of milliseconds.
constexpr qint64 AnswerMilliseconds = 25;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

LongWork::LongWork(StatusLine& status, QString what, Input input)
    : status_(status), what_(std::move(what)), input_(input)
{
    started_.start();
    qApp->installEventFilter(this);
}

LongWork::~LongWork()
{
    qApp->removeEventFilter(this);
    if (shown_) {
        status_.setSimpleText(simpleText_);
        status_.setSimplePanel(wasSimple_);
    }
}

void LongWork::step(int percent)
{
    const qint64 now = started_.elapsed();
    if (now - lastAnswered_ < AnswerMilliseconds)
        return;
    lastAnswered_ = now;
    show(percent);
    QCoreApplication::processEvents(QEventLoop::AllEvents, int(AnswerMilliseconds));
    if (cancelled_)
        throw WorkCancelled{};
}

void LongWork::show(int percent)
{
    if (started_.elapsed() >= QuietMilliseconds) {
        if (!shown_) {
            shown_ = true;
            wasSimple_ = status_.simplePanel();
            simpleText_ = status_.simpleText();
            status_.setSimplePanel(true);
        }
        status_.setSimpleText(
            QStringLiteral("%1: %2 %  (Esc — отменить)").arg(what_).arg(qBound(0, percent, 100)));
    }
}

bool LongWork::eventFilter(QObject* watched, QEvent* event)
{
    if (!isInput(event->type()))
        return QObject::eventFilter(watched, event);
    const bool escape = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (input_ == Input::Passed) {
        if (!escape || cancelled_)
            return QObject::eventFilter(watched, event);
        cancelled_ = true;
        // Later: whoever hears it may end this work, and with it this filter.
        if (onCancel)
            QTimer::singleShot(0, this, onCancel);
        return true;
    }
    if (escape)
        cancelled_ = true;
    return true;
}

bool runLongWork(StatusLine& status, const QString& what, const QString& cancelled,
                 const std::function<void(const ProgressReport&)>& work)
{
    try {
        LongWork longWork(status, what);
        work([&](int percent) { longWork.step(percent); });
        return true;
    } catch (const WorkCancelled&) {
        status.setSimplePanel(true);
        status.setSimpleText(cancelled);
        return false;
    }
}

} // namespace velmor
