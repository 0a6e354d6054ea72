// What spelling marks cost on the 10 MB document: a keystroke with checking
// on and off (goal: within 2 ms of each other), opening the document with
// checking on and off (goal: within 10 %), and the check of the visible
// blocks that follows a pause in typing.

#include "BenchSupport.h"
#include "LanguageTools.h"
#include "MainWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using velmor::MainWindow;

// Not an owner: the window belongs to the unique_ptr that main's callback returns. The benchmarks
// use this pointer unchecked, so that callback has to run before them.
MainWindow* theForm = nullptr;

QString generatedRtf()
{
    return velmor::bench::generatedInput("velmor-bench-10MB.rtf", "gen_rtf.py",
                                         "--size 10000000 --paragraphs 50000");
}

void open(bool checking)
{
    // Set before the load, so that the load itself runs in the mode being measured.
    theForm->languageTools->marks().setEnabled(checking);
    velmor::EditorSurface& editor = theForm->editor();
    editor.lines().loadFromFile(generatedRtf());
    const QTextDocument* document = editor.document();
    // Qt lays out long documents lazily; asking for the last block's rectangle forces the layout
    // through to the end, which puts all of it in the measured time.
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QApplication::processEvents();
    // What follows the pause after opening: the marks of the first screen.
    theForm->languageTools->marks().refresh();
}

// An empty document marks the first use: only then is the window shown and the file loaded. Later
// benchmarks share that document and merely switch checking on or off, so each must leave the text
// as it found it or reload it.
MainWindow& opened(bool checking)
{
    if (theForm->editor().document()->isEmpty()) {
        theForm->resize(800, 600);
        theForm->show();
        open(checking);
    }
    theForm->languageTools->marks().setEnabled(checking);
    return *theForm;
}

void key(QWidget* target, Qt::Key code, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_Keystroke(benchmark::State& state)
{
    MainWindow& form = opened(state.range(0) != 0);
    velmor::EditorSurface& editor = form.editor();
    editor.setSelStart(editor.documentEnd() / 2);
    QWidget* control = editor.control();
    for (auto _ : state) {
        // Backspace takes the letter out again, so the text does not grow from one iteration to
        // the next; each figure therefore covers two edits.
        key(control, Qt::Key_A, QStringLiteral("ф"));
        key(control, Qt::Key_Backspace, QString());
        QApplication::processEvents();
    }
    state.SetLabel(state.range(0) ? "checking on (two keys)" : "checking off (two keys)");
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MarksOfTheVisibleBlocks(benchmark::State& state)
{
    MainWindow& form = opened(true);
    form.editor().setSelStart(form.editor().documentEnd() / 3);
    for (auto _ : state)
        form.languageTools->marks().refresh();
    state.counters["marks"] = double(form.languageTools->marks().marks().size());
}
BENCHMARK(BM_MarksOfTheVisibleBlocks)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
    // Shows the window and does any first load outside the timed loop, so that each iteration
    // measures a reload into a window that already exists.
    opened(false);
    for (auto _ : state)
        open(state.range(0) != 0);
    state.SetLabel(state.range(0) ? "checking on" : "checking off");
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmor::bench::runQtBenchmarks(argc, argv, [] {
        auto form = std::make_unique<MainWindow>();
        theForm = form.get();
        return form;
    });
}
