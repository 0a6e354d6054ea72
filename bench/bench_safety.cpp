// What keeping the user's work costs on a 10 MB document: the memory one undo
// step of a whole-text command holds, and of the recovery copy the part that
// holds the user-interface thread (reading the document) against the part a
// worker thread does (the RTF and the disk).

#include "CodePage.h"
#include "EditorSurface.h"
#include "RtfBridge.h"
#include "Utf16.h"
#include "Writer.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace velmor;

namespace {

QString prose(qsizetype size)
{
    const QString sentence =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. Ghbdtn, vbh! ");
    QString text;
    text.reserve(size + sentence.size());
    int n = 0;
    while (text.size() < size) {
        text += sentence;
        if (++n % 3 == 0)
            text += QStringLiteral("\r\n");
    }
    return text;
}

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
// temporaries are gone, and the heap after eight such commands: what the
// history of a long session holds.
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
            const QString converted =
                toQString(i % 2 == 0 ? convert::ansiToAscii(utf16View(surface.text()))
                                     : convert::asciiToAnsi(utf16View(surface.text())));
            if (state.range(0) != 0 && i % 3 == 2) {
                QTextDocument* doc = surface.document();
                const rtf::Document content = readDocument(*doc);
                doc->setUndoRedoEnabled(false);
                doc->clear();
                fillDocument(*doc, content);
                doc->setUndoRedoEnabled(true);
            }
            const EditorSurface::UndoStep step(surface);
            surface.setText(converted);
            if (i == 0)
                first = heapMegabytes() - before;
        }
        total = heapMegabytes() - start;
    }
    state.counters["first_step_MB"] = first;
    state.counters["eight_steps_MB"] = total;
    state.counters["undo_steps"] = surface.document()->availableUndoSteps();
}
BENCHMARK(UndoStepOfAWholeTextCommand)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(0)
    ->Arg(1);

// What the user-interface thread does for a recovery copy: read the document.
void RecoverySnapshotOnTheInterfaceThread(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state)
        benchmark::DoNotOptimize(readDocument(*editor.surface.document()));
}
BENCHMARK(RecoverySnapshotOnTheInterfaceThread)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the worker thread does: the RTF of the snapshot.
void RecoveryRtfOnTheWorker(benchmark::State& state)
{
    Editor editor;
    const rtf::Document snapshot = readDocument(*editor.surface.document());
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::writeDocument(snapshot));
}
BENCHMARK(RecoveryRtfOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
