#pragma once
// What `velmor` is asked to do on its command line, decided before any window
// exists, so that --help and --version work without a display.

#include <QString>
#include <QStringList>

namespace velmor {

struct CommandLine
{
    enum class Action { Edit, Help, Version, Error };
    Action action = Action::Edit;
    // For Edit: the file to open at start, as typed; empty for none.
    QString file;
    // For Error: what is wrong, in Russian.
    QString error;
};

// Reads the arguments after the program's name. Qt's own options (-platform,
// -style, -geometry, ... with one or two dashes) pass through for QApplication;
// "--" ends the options.
CommandLine parseCommandLine(const QStringList& arguments);

QString commandLineHelp();
QString versionText();

} // namespace velmor
