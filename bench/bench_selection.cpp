// ConvertSelection in the real editor: a 1 MB selection inside a 10 MB
// document, converted and written back run by run with its formats.

#include "ConvertSelection.h"
#include "EditorSurface.h"
#include "Keyboard.h"

#include <QApplication>
#include <QTextCharFormat>
#include <benchmark/benchmark.h>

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

void ConvertOneMegabyteInTen(benchmark::State& state)
{
    EditorControl control;
    control.resize(800, 600);
    EditorSurface editor(&control);
    editor.setText(prose(10'000'000));
    // Some formatting inside the selection, so that the write-back has runs to keep.
    editor.setSelStart(4'000'000);
    editor.setSelLength(300'000);
    editor.setSelFontStyle(fsBold);
    for (auto _ : state) {
        editor.setSelStart(4'000'000);
        editor.setSelLength(1'000'000);
        ConvertSelection(editor, convert::layoutReverse);
    }
    state.SetBytesProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(ConvertOneMegabyteInTen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
