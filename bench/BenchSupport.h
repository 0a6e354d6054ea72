#pragma once
// What the editor benchmarks share: inputs made once by the shared generators
// and kept in $TMPDIR, and a main that runs the benchmarks inside a QApplication.

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmor::bench {

// `fileName` in $TMPDIR, made by the shared generator `script` with `arguments` when missing.
inline QString generatedInput(const std::string& fileName, const std::string& script,
                              const std::string& arguments)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path file = std::filesystem::path(tmp ? tmp : "/tmp") / fileName;
    if (!std::filesystem::exists(file)) {
        const std::string command = "python3 '" VELMOR_SHARED_BENCH "/" + script + "' '" +
                                    file.string() + "' " + arguments + " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error(script + " failed: " + command);
    }
    return QString::fromStdString(file.string());
}

// Russian and mistyped Latin prose of about `size` characters, a line break
// after every third sentence.
inline QString prose(qsizetype size)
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

// Runs the registered benchmarks on Qt's offscreen platform; `setUp` runs
// once the application exists and may keep what it makes alive.
template <typename SetUp> int runQtBenchmarks(int argc, char** argv, SetUp&& setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto kept = setUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace velmor::bench
