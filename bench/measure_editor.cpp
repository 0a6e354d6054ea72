// One measurement of the editor where the user waits, in a shown window with
// its event loop running, or of a bare QTextEdit given the same document:
//
//   measure_editor velmor|bare open FILE
//   measure_editor velmor|bare key-start|key-middle|key-end FILE [COUNT]
//   measure_editor velmor engrus|encrypt|replaceall FILE
//
// "open" is the time from choosing the file to the first idle moment of the
// event loop after it (the first screen), and to the moment the layout has
// reached the end (laid_out_s), with the peak memory of the process and the
// longest time the window went without answering in between (max_gap_ms). A keystroke is the
// time from the key event to the next idle moment: the edit, the change
// handler, the layout and the repaint it queued. Whole-text Eng-Rus is Ctrl+A
// and Ctrl+F2 to the next idle moment; encryption and replace all ("что" by
// "ЧТО") likewise. For those, cpu_s is the time the interface thread spent
// on it, and max_gap_ms the longest time the window went without answering
// (a timer asks every 10 ms). Prints one line of key=value pairs for
// editor_growth.sh.

#include "DocumentFile.h"
#include "FileAccess.h"
#include "FindDialog.h"
#include "Guard.h"
#include "LazyLayout.h"
#include "MainWindow.h"
#include "RtfBridge.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Returns once every event queued so far, and every event those queued, has run.
void waitForIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    waitForIdle();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Lets the event loop run until the file is all in (a big one is appended
// in slices after its first screen) and the layout, which Qt may do in the
// background after an open, has reached the last paragraph.
void waitForLayout(QTextEdit& edit, const std::function<bool()>& opening)
{
    for (;;) {
        if (!opening() && velmor::wholeDocumentLaidOut(*edit.document()))
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A typed letter, delivered as the window system delivers one.
void typeLetter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(target, &release);
}

// The menu command bound to `keys`, found the way the user reaches it.
QAction* actionFor(QWidget& window, const QKeySequence& keys)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->shortcuts().contains(keys))
            return action;
    return nullptr;
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The longest time the event loop went without running a timer that asks every 10 ms.
class ResponseProbe
{
public:
    ResponseProbe()
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }
    double longestMs()
    {
        tick();
        return double(longest_) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// `work` timed to the next idle moment, with the interface thread's time and
// the longest wait for an answer.
void measureCommand(const std::function<void()>& work)
{
    const double cpu = threadCpuSeconds();
    ResponseProbe probe;
    const double ms = millisecondsOf(work);
    std::printf("seconds=%.3f cpu_s=%.3f max_gap_ms=%.0f\n", ms / 1000, threadCpuSeconds() - cpu,
                probe.longestMs());
}

// The window under test: the program's own, or a bare QTextEdit of the same size.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual void open(const QString& file) = 0;
    virtual QTextEdit& editor() = 0;
    virtual QWidget& window() = 0;
    // Whether the rest of the file is still coming in.
    virtual bool opening() { return false; }
};

class VelmorWindow final : public Subject
{
public:
    VelmorWindow()
    {
        form_.resize(800, 600);
        form_.show();
    }
    void open(const QString& file) override
    {
        if (!velmor::guarded(&form_, [&] { form_.openDocument(file); }))
            std::fputs("the open failed\n", stderr);
    }
    QTextEdit& editor() override { return *form_.editor().control(); }
    QWidget& window() override { return form_; }
    bool opening() override { return form_.opening(); }
    velmor::MainWindow& form() { return form_; }

private:
    // Any box the program shows is answered at once, never waited on.
    velmor::ScriptedDialogs boxes_;
    velmor::MainWindow form_;
};

class BareEditor final : public Subject
{
public:
    BareEditor()
    {
        edit_.resize(800, 600);
        edit_.show();
    }
    // Plain text as QTextEdit takes it; RTF as the paragraphs and runs our reader
    // found, since Qt reads no RTF of its own.
    void open(const QString& file) override
    {
        const std::string bytes = velmor::readWholeFile(file);
        const velmor::rtf::LoadedDocument loaded = velmor::rtf::loadDocument(bytes);
        if (loaded.kind == velmor::rtf::FileKind::PlainText) {
            edit_.setPlainText(QString::fromStdU16String(velmor::rtf::decodePlainText(bytes).text));
            return;
        }
        QTextCursor cursor(edit_.document());
        cursor.beginEditBlock();
        velmor::fillDocument(*edit_.document(), loaded.document);
        cursor.endEditBlock();
    }
    QTextEdit& editor() override { return edit_; }
    QWidget& window() override { return edit_; }

private:
    QTextEdit edit_;
};

void keystrokes(Subject& subject, const char* where, int count)
{
    QTextEdit& edit = subject.editor();
    edit.setFocus();
    std::vector<double> times, cpuTimes;
    for (int i = 0; i <= count; ++i) {
        QTextCursor cursor = edit.textCursor();
        if (std::strcmp(where, "key-start") == 0)
            cursor.movePosition(QTextCursor::Start);
        else if (std::strcmp(where, "key-end") == 0)
            cursor.movePosition(QTextCursor::End);
        else
            cursor.setPosition(edit.document()->characterCount() / 2);
        edit.setTextCursor(cursor);
        waitForIdle();
        const double cpu = threadCpuSeconds();
        const double ms = millisecondsOf([&] { typeLetter(edit.viewport()); });
        if (i > 0) { // the first one pays for what the open left to do
            times.push_back(ms);
            cpuTimes.push_back((threadCpuSeconds() - cpu) * 1000);
        }
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    std::sort(cpuTimes.begin(), cpuTimes.end());
    // The interface thread's own time tells a slower keystroke from a busier machine.
    std::printf("median_ms=%.2f p95_ms=%.2f cpu_median_ms=%.2f\n", median, p95,
                cpuTimes[cpuTimes.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: measure_editor velmor|bare open|key-start|key-middle|key-end|engrus "
                   "FILE [COUNT]\n",
                   stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    const bool bare = std::strcmp(argv[1], "bare") == 0;
    const char* what = argv[2];
    const QString file = QString::fromLocal8Bit(argv[3]);
    std::unique_ptr<Subject> subject;
    if (bare)
        subject = std::make_unique<BareEditor>();
    else
        subject = std::make_unique<VelmorWindow>();
    waitForIdle();

    QElapsedTimer clock;
    clock.start();
    const double openMs = millisecondsOf([&] { subject->open(file); });
    if (std::strcmp(what, "open") == 0) {
        // Printed at once, so that a cut-off run still tells when the first screen came.
        std::printf("seconds=%.3f peak_mib=%ld ", openMs / 1000, peakKiB() / 1024);
        std::fflush(stdout);
    }
    // How long the window went without answering while the rest came in.
    std::optional<ResponseProbe> afterFirstScreen;
    if (std::strcmp(what, "open") == 0)
        afterFirstScreen.emplace();
    waitForLayout(subject->editor(), [&] { return subject->opening(); });
    waitForIdle();
    if (std::strcmp(what, "open") == 0) {
        std::printf("laid_out_s=%.3f max_gap_ms=%.0f\n", double(clock.nsecsElapsed()) / 1e9,
                    afterFirstScreen->longestMs());
    } else if (std::strncmp(what, "key-", 4) == 0) {
        keystrokes(*subject, what, argc > 4 ? std::atoi(argv[4]) : 30);
    } else if (std::strcmp(what, "engrus") == 0 && !bare) {
        QAction* selectAll = actionFor(subject->window(), QKeySequence(QStringLiteral("Ctrl+A")));
        QAction* engRus = actionFor(subject->window(), QKeySequence(QStringLiteral("Ctrl+F2")));
        if (!selectAll || !engRus) {
            std::fputs("no Ctrl+A or Ctrl+F2 command\n", stderr);
            return 1;
        }
        measureCommand([&] {
            selectAll->trigger();
            engRus->trigger();
        });
    } else if (std::strcmp(what, "encrypt") == 0 && !bare) {
        measureCommand([&] {
            static_cast<VelmorWindow&>(*subject).form().runCommand(
                &velmor::MainWindow::encryptText);
        });
    } else if (std::strcmp(what, "replaceall") == 0 && !bare) {
        velmor::MainWindow& form = static_cast<VelmorWindow&>(*subject).form();
        form.findDialog->setFindText(QStringLiteral("что"));
        form.findDialog->replaceTextBox()->setText(QStringLiteral("ЧТО"));
        measureCommand([&] { form.runCommand(&velmor::MainWindow::replaceAll); });
        std::fprintf(stderr, "%s\n", qPrintable(form.findDialog->message()));
    } else {
        std::fprintf(stderr, "unknown measurement %s\n", what);
        return 2;
    }
    std::fflush(stdout);
    // Leaving at once spares tearing down a large document, and the
    // unsaved-changes question.
    std::_Exit(0);
}
