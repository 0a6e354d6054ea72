// What keeping the user's work costs on a 10 MB document: the memory one undo
// step of a whole-text command holds, and of the recovery copy the part that
// holds the user-interface thread (a snapshot of the document's mirror, and
// the mirror's work per key press) against the part a worker thread does (the
// RTF and the disk).

#include "CodePage.h"
#include "ConvertSelection.h"
#include "DocumentMirror.h"
#include "EditorSurface.h"
#include "RecoveryCopy.h"
#include "RtfBridge.h"
#include "Writer.h"

#include "BenchSupport.h"
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace velmor;
using velmor::bench::prose;

namespace {

double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}

struct Editor
{
    EditorControl control;
    EditorSurface surface{&control};

    Editor()
    {
        control.resize(800, 600);
        surface.setText(prose(10'000'000));
        surface.document()->clearUndoRedoStacks();
    }
};

// The heap a whole-text command leaves behind with its undo step, after its
// temporaries are gone, and the heap after eight such commands in a row:
// what the history of a long session holds. A step keeps the whole document
// it replaced (text, formats, layout, its own history), bounded by the
// editor's budget for whole-text steps.
void UndoStepOfAWholeTextCommand(benchmark::State& state)
{
    Editor editor;
    EditorSurface& surface = editor.surface;
    double first = 0;
    double total = 0;
    for (auto _ : state) {
        const double start = heapMegabytes();
        for (int i = 0; i < 8; ++i) {
            const double before = heapMegabytes();
            ConvertWholeText(surface, [i](std::u16string_view text) {
                return i % 2 == 0 ? convert::ansiToAscii(text) : convert::asciiToAnsi(text);
            });
            // Documents the budget gave up are freed by the event loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i == 0)
                first = heapMegabytes() - before;
        }
        total = heapMegabytes() - start;
    }
    state.counters["first_step_MB"] = first;
    state.counters["eight_steps_MB"] = total;
}
BENCHMARK(UndoStepOfAWholeTextCommand)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the user-interface thread does for a recovery copy: a snapshot of the
// document's mirror; and the memory the mirror holds.
void RecoverySnapshotOnTheInterfaceThread(benchmark::State& state)
{
    Editor editor;
    const double before = heapMegabytes();
    DocumentMirror mirror(*editor.surface.document());
    mirror.snapshot(); // a long document is read in slices: all of it now
    state.counters["mirror_MB"] = heapMegabytes() - before;
    for (auto _ : state)
        benchmark::DoNotOptimize(mirror.snapshot());
}
BENCHMARK(RecoverySnapshotOnTheInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(20);

// What a key press costs the mirror: the paragraph it changed, read again.
void MirrorFollowsAKeyPress(benchmark::State& state)
{
    Editor editor;
    DocumentMirror mirror(*editor.surface.document());
    mirror.snapshot();
    QTextCursor cursor(editor.surface.document());
    cursor.setPosition(5'000'000);
    for (auto _ : state)
        cursor.insertText(QStringLiteral("x"));
}
BENCHMARK(MirrorFollowsAKeyPress)->Unit(benchmark::kMicrosecond)->Iterations(200);

// What the worker thread does: the RTF of the snapshot and the atomic write.
void RecoveryWriteOnTheWorker(benchmark::State& state)
{
    Editor editor;
    DocumentMirror mirror(*editor.surface.document());
    const auto snapshot = mirror.snapshot();
    QTemporaryDir folder;
    RecoveryCopy copy(folder.path());
    for (auto _ : state)
        copy.write(rtf::writeDocument(DocumentMirror::toDocument(snapshot)), QString(),
                   QDateTime::currentDateTime());
}
BENCHMARK(RecoveryWriteOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the snapshot would cost if the document were read whole instead.
void ReadingTheWholeDocumentInstead(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocument(*editor.surface.document()));
}
BENCHMARK(ReadingTheWholeDocumentInstead)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
