// A selection conversion where the user waits for it: 1 MB selected inside a
// 10 MB document in the shown main window, the Реверс command chosen from the
// menu, timed until the event loop is idle again, so that the change handler
// (line count, caret panel), the layout of what changed and the repaint are
// in the figure, not only the conversion and the write-back.

#include "BenchSupport.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using velmor::MainWindow;
using velmor::bench::prose;

struct Window
{
    velmor::ScriptedDialogs boxes;
    MainWindow form;
};
Window* window = nullptr;

void waitForIdle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

QAction* menuCommand(QWidget& form, const QString& caption)
{
    for (QAction* action : form.findChildren<QAction*>())
        if (action->text().remove(QLatin1Char('&')) == caption)
            return action;
    return nullptr;
}

void ConvertOneMegabyteInTen(benchmark::State& state)
{
    MainWindow& form = window->form;
    velmor::EditorSurface& editor = form.editor();
    if (editor.document()->isEmpty()) {
        form.resize(800, 600);
        form.show();
        editor.setText(prose(10'000'000));
        // Some formatting inside the selection, so that the write-back has runs to keep.
        editor.setSelStart(4'000'000);
        editor.setSelLength(300'000);
        editor.setSelFontStyle(velmor::fsBold);
        waitForIdle();
    }
    QAction* reverse = menuCommand(form, QStringLiteral("Реверс"));
    if (!reverse) {
        state.SkipWithError("no Реверс command in the menus");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        editor.setSelStart(4'000'000);
        editor.setSelLength(1'000'000);
        waitForIdle();
        state.ResumeTiming();
        reverse->trigger();
        waitForIdle();
    }
    state.SetBytesProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(ConvertOneMegabyteInTen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return velmor::bench::runQtBenchmarks(argc, argv, [] {
        auto kept = std::make_unique<Window>();
        window = kept.get();
        return kept;
    });
}
