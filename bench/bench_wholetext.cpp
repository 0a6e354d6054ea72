// The whole-text commands on a 10 MB document in the real main window: the
// code-page pair and the cipher pair, each command with the change event it
// raises (line count, caret panel) and the layout of the result, which is
// what the user waits for. Messages are answered at once.

#include "Main.h"
#include "ScriptedDialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using velmor::TMainForm;

TMainForm* theForm = nullptr;

// The shared generator's prose: Windows-1251 text with CR LF line breaks.
QString generatedText()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path file =
        std::filesystem::path(tmp ? tmp : "/tmp") / "velmor-bench-10MB.txt";
    if (!std::filesystem::exists(file)) {
        const std::string command = "python3 '" VELMOR_SHARED_BENCH "/gen_text.py' '" +
                                    file.string() + "' --size 10000000 >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("gen_text.py failed: " + command);
    }
    return QString::fromStdString(file.string());
}

TMainForm& form()
{
    if (theForm->RichEdit1().document()->isEmpty()) {
        theForm->resize(800, 600);
        theForm->show();
        theForm->RichEdit1().lines().loadFromFile(generatedText());
    }
    return *theForm;
}

void runAndLayOut(TMainForm& f, TMainForm::Handler command)
{
    f.runCommand(command, &f);
    const QTextDocument* document = f.RichEdit1().document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
}

void BM_CodePagesThereAndBack(benchmark::State& state)
{
    TMainForm& f = form();
    for (auto _ : state) {
        runAndLayOut(f, &TMainForm::AnsiASCIIClick);
        runAndLayOut(f, &TMainForm::ASCIIANSI1Click);
    }
    state.SetBytesProcessed(state.iterations() * 2 * f.RichEdit1().documentEnd());
}
BENCHMARK(BM_CodePagesThereAndBack)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EncryptThenDecrypt(benchmark::State& state)
{
    TMainForm& f = form();
    for (auto _ : state) {
        runAndLayOut(f, &TMainForm::CryptoSClick);
        runAndLayOut(f, &TMainForm::DeCryptoSClick);
    }
    state.SetBytesProcessed(state.iterations() * 2 * f.RichEdit1().documentEnd());
}
BENCHMARK(BM_EncryptThenDecrypt)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    velmor::ScriptedDialogs answers;
    const auto form = std::make_unique<TMainForm>();
    theForm = form.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
