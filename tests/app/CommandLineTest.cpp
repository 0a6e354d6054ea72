// velmor's command line: what each form asks for, and the built program
// answering --help, --version and a wrong option on a machine without a display.

#include "CommandLine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

using Action = CommandLine::Action;

// One command line and what it must give; `file` stays empty unless a document is to be edited.
struct Case
{
    QStringList arguments;
    Action action;
    QString file;
};

TEST(CommandLine, EachFormAsksForItsAction)
{
    // A request for help or the version outranks a file name: "letter.rtf --version" must leave
    // `file` empty. An option of Qt's that needs a value is an error without one, as is a flag
    // given one.
    const Case cases[] = {
        {{}, Action::Edit, {}},
        {{"letter.rtf"}, Action::Edit, "letter.rtf"},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"letter.rtf", "--version"}, Action::Version, {}},
        {{"-v"}, Action::Version, {}},
        // Qt's own options pass, with their values, in either spelling.
        {{"-platform", "offscreen", "a.txt"}, Action::Edit, "a.txt"},
        {{"--style=Fusion", "-reverse", "a.txt"}, Action::Edit, "a.txt"},
        {{"--", "-name-with-a-dash.txt"}, Action::Edit, "-name-with-a-dash.txt"},
        {{"-"}, Action::Edit, "-"},
        {{"--frobnicate"}, Action::Error, {}},
        {{"-x", "a.txt"}, Action::Error, {}},
        {{"a.txt", "b.txt"}, Action::Error, {}},
        {{"-style"}, Action::Error, {}},
        {{"--reverse=1"}, Action::Error, {}},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        // An error text must be there for Action::Error and for no other action.
        EXPECT_EQ(line.error.isEmpty(), c.action != Action::Error) << shown;
    }
}

// `status` is the exit code, or -1 when the program crashed or did not finish, which matches none
// of the codes expected below.
struct ProgramRun
{
    int status;
    QString out;
    QString errors;
};

// The program as a terminal user starts it: no display at all.
ProgramRun runProgram(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a test run may itself set it to a platform that needs no
    // display, and the program would inherit that.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Fixes the encoding whatever the machine's locale, since the output is decoded as UTF-8
    // below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMOR_BINARY), arguments);
    if (!program.waitForFinished(60000))
        return {-1, {}, {}};
    // An exit code means something only after a normal exit.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The exit codes tell the outcomes apart: 0 for an answer, 2 for a wrong command line, 1 for a
// start without a display. Answers belong on standard output and complaints on standard error, so
// each check also looks at the other stream where it must be empty.
TEST(CommandLine, TheProgramAnswersOnTheTerminalWithoutADisplay)
{
    const ProgramRun help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Использование: velmor")))
        << help.out.toStdString();
    EXPECT_TRUE(help.errors.isEmpty()) << help.errors.toStdString();

    const ProgramRun version = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("velmor (Velmor) " VELMOR_VERSION)))
        << version.out.toStdString();

    const ProgramRun wrong = runProgram({QStringLiteral("--frobnicate")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.errors.contains(QStringLiteral("--frobnicate")))
        << wrong.errors.toStdString();
    EXPECT_TRUE(wrong.errors.contains(QStringLiteral("velmor --help")));

    // Without a display, a plain start still says so, as before.
    EXPECT_EQ(runProgram({}).status, 1);
}

} // namespace
