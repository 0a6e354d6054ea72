// The whole-text commands on a 10 MB document in the real main window: the
// code-page pair and the cipher pair, each command with the change event it
// raises (line count, caret panel) and the layout of the result, which is
// what the user waits for. Messages are answered at once.

#include "BenchSupport.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using velmor::MainWindow;

MainWindow* theForm = nullptr;

// The shared generator's prose: Windows-1251 text with CR LF line breaks.
QString generatedText()
{
    return velmor::bench::generatedInput("velmor-bench-10MB.txt", "gen_text.py", "--size 10000000");
}

MainWindow& form()
{
    if (theForm->editor().document()->isEmpty()) {
        theForm->resize(800, 600);
        theForm->show();
        theForm->editor().lines().loadFromFile(generatedText());
    }
    return *theForm;
}

void runAndLayOut(MainWindow& f, MainWindow::Handler command)
{
    f.runCommand(command);
    const QTextDocument* document = f.editor().document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
}

void BM_CodePagesThereAndBack(benchmark::State& state)
{
    MainWindow& f = form();
    for (auto _ : state) {
        runAndLayOut(f, &MainWindow::ansiToDos);
        runAndLayOut(f, &MainWindow::dosToAnsi);
    }
    state.SetBytesProcessed(state.iterations() * 2 * f.editor().documentEnd());
}
BENCHMARK(BM_CodePagesThereAndBack)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EncryptThenDecrypt(benchmark::State& state)
{
    MainWindow& f = form();
    for (auto _ : state) {
        runAndLayOut(f, &MainWindow::encryptText);
        runAndLayOut(f, &MainWindow::decryptText);
    }
    state.SetBytesProcessed(state.iterations() * 2 * f.editor().documentEnd());
}
BENCHMARK(BM_EncryptThenDecrypt)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmor::bench::runQtBenchmarks(argc, argv, [] {
        // Messages are answered at once; the window is made after the answers.
        struct Kept
        {
            velmor::ScriptedDialogs answers;
            MainWindow form;
        };
        auto kept = std::make_unique<Kept>();
        theForm = &kept->form;
        return kept;
    });
}
