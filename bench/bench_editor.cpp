// The editor commands that run on a large document: the selection follow-up,
// which runs at every caret move and must stay far below a millisecond, and
// find-next. The document is the shared generator's 10 MB RTF (about 50,000
// formatted paragraphs), made once and kept in $TMPDIR, opened as the user
// opens a file, in a shown window with word wrap on.

#include "BenchSupport.h"
#include "FindDialog.h"
#include "MainWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using velmor::MainWindow;

MainWindow* theForm = nullptr;

QString generatedRtf()
{
    return velmor::bench::generatedInput("velmor-bench-10MB.rtf", "gen_rtf.py",
                                         "--size 10000000 --paragraphs 50000");
}

// The window with the document open and laid out once, as after the user opened it.
MainWindow& form()
{
    if (!theForm->editor().document()->isEmpty())
        return *theForm;
    theForm->resize(800, 600);
    theForm->show();
    velmor::EditorSurface& editor = theForm->editor();
    editor.lines().loadFromFile(generatedRtf());
    const QTextDocument* document = editor.document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QApplication::processEvents();
    return *theForm;
}

// Positions spread over the whole document.
std::vector<int> spreadPositions(int count)
{
    const int end = form().editor().documentEnd();
    std::vector<int> positions;
    for (int i = 0; i < count; ++i)
        positions.push_back(int((long long)end * ((i * 37) % count) / count));
    return positions;
}

void BM_SelectionFollowUp(benchmark::State& state)
{
    MainWindow& f = form();
    velmor::EditorSurface& editor = f.editor();
    editor.setSelStart(int((long long)editor.documentEnd() * state.range(0) / 100));
    editor.setSelLength(40);
    for (auto _ : state)
        f.followSelection();
}
BENCHMARK(BM_SelectionFollowUp)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// A caret move as the user makes one, with the follow-up it raises.
void BM_CaretMoveWithFollowUp(benchmark::State& state)
{
    velmor::EditorSurface& editor = form().editor();
    const std::vector<int> positions = spreadPositions(64);
    std::size_t next = 0;
    for (auto _ : state) {
        editor.setSelStart(positions[next]);
        next = (next + 1) % positions.size();
    }
}
BENCHMARK(BM_CaretMoveWithFollowUp)->Unit(benchmark::kMicrosecond);

// Find-next walking forward through a common word, back to the start at the end.
void BM_FindNext(benchmark::State& state)
{
    MainWindow& f = form();
    velmor::EditorSurface& editor = f.editor();
    f.findDialog->setFindText(QStringLiteral("текст"));
    editor.setSelStart(0);
    std::int64_t found = 0;
    for (auto _ : state) {
        const int before = editor.selStart();
        f.findNext();
        if (editor.selLength() != 0 && editor.selStart() != before)
            ++found;
        else
            editor.setSelStart(0);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindNext)->Unit(benchmark::kMicrosecond);

// The worst case: a text that is nowhere, searched through the whole document.
void BM_FindNextNothingFound(benchmark::State& state)
{
    MainWindow& f = form();
    velmor::EditorSurface& editor = f.editor();
    f.findDialog->setFindText(QStringLiteral("нигденет"));
    editor.setSelStart(0);
    for (auto _ : state)
        f.findNext();
    state.SetBytesProcessed(state.iterations() * editor.documentEnd() * 2);
}
BENCHMARK(BM_FindNextNothingFound)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmor::bench::runQtBenchmarks(argc, argv, [] {
        auto form = std::make_unique<MainWindow>();
        theForm = form.get();
        return form;
    });
}
