/*
 * Sorts the arguments in one pass into a file to edit, a request for help or version text, or an
 * error. The first help, version or faulty argument ends the pass and discards a file already
 * found. Qt's options are recognised just far enough to step over them and their values, so that a
 * value is not taken for the file.
 */
#include "CommandLine.h"

#include <array>

namespace velmor {
namespace {

// Qt's own options, which QApplication takes off the command line; the first
// group takes a value.
constexpr std::array<const char*, 14> QtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title"};
// These stand alone: "-reverse" is passed over, while "-reverse=1" ends up as an unknown
// parameter.
constexpr std::array<const char*, 5> QtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                "visual"};

template <std::size_t N> bool among(const std::array<const char*, N>& names, const QString& name)
{
    for (const char* known : names)
        if (name == QLatin1String(known))
            return true;
    return false;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    // Each early return goes through here, which clears the file, so a result carries a file name
    // only when its action is Edit.
    const auto answer = [&line](CommandLine::Action action, const QString& error = {}) {
        line.action = action;
        line.error = error;
        line.file.clear();
        return line;
    };
    const auto fail = [&answer](const QString& error) {
        return answer(CommandLine::Action::Error, error);
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A lone "-" is too short to be an option and counts as a file name; after "--" everything
        // does, so a file called "-x" can still be opened.
        const bool option = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-');
        if (!option) {
            // An empty argument leaves the file empty, so it does not count as the one file
            // allowed.
            if (!line.file.isEmpty())
                return fail(
                    QStringLiteral("лишний аргумент «%1»: открыть можно один файл").arg(argument));
            line.file = argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
            argument == QLatin1String("-?"))
            return answer(CommandLine::Action::Help);
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return answer(CommandLine::Action::Version);
        // Qt reads -name and --name alike, and a value after "=" or as the next argument.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // The name is cut at "=": "--style=fusion" becomes "style" with its value attached, and
        // the next argument is read as usual.
        const qsizetype equals = name.indexOf(u'=');
        const bool valueAttached = equals >= 0;
        if (valueAttached)
            name.truncate(equals);
        if (among(QtOptionsWithValue, name)) {
            // Stepping i here skips the value, whatever it looks like: in "-style fusion a.txt"
            // the file is a.txt. When the option comes last there is nothing to skip, and that is
            // an error.
            if (!valueAttached && ++i >= arguments.size())
                return fail(QStringLiteral("после %1 нужно значение").arg(argument));
            continue;
        }
        if (among(QtFlags, name) && !valueAttached)
            continue;
        // Matched by prefix, unlike the exact names above.
        if (name.startsWith(QLatin1String("qmljsdebugger")))
            continue;
        return fail(QStringLiteral("неизвестный параметр «%1»").arg(argument));
    }
    return line;
}

QString commandLineHelp()
{
    return QStringLiteral(
        "Использование: velmor [ФАЙЛ]\n"
        "Usage:         velmor [FILE]\n"
        "\n"
        "Velmor — редактор документов RTF и текста, который исправляет набранное\n"
        "не в той раскладке. ФАЙЛ открывается при запуске, как «Файл → Открыть».\n"
        "Velmor is a rich-text editor that repairs text typed in the wrong keyboard\n"
        "layout. FILE opens at start, as File → Open opens it.\n"
        "\n"
        "Параметры / Options:\n"
        "  -h, --help     эта справка / this help\n"
        "  -v, --version  версия / the version\n"
        "  Параметры Qt (-platform, -style, ...) принимаются как обычно.\n"
        "  Qt's own options (-platform, -style, ...) work as usual.\n"
        "\n"
        "Руководство / Manual: man velmor, F1 в программе / in the program.\n"
        "Команды для файлов и конвейеров / Commands for files and pipes: velmor-text --help\n");
}

// VELMOR_VERSION must be a string literal, as it is joined to its neighbours at compile time.
QString versionText()
{
    return QStringLiteral("velmor (Velmor) " VELMOR_VERSION "\n"
                          "Лицензия / License: GPL-3.0-or-later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>\n");
}

} // namespace velmor
