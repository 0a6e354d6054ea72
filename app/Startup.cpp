#include "Startup.h"

#include "AboutBox.h"
#include "CommandLine.h"
#include "Guard.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "SettingsLocation.h"
#include "StatePaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace velmor {

bool displayAvailable()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

int runApplication(int argc, char** argv)
{
    // Asked for help or the version, or given a wrong option, the program
    // answers on the terminal and needs no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(commandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "velmor: %s\nСправка / help: velmor --help\n",
                     line.error.toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::Edit:
        break;
    }
    if (!displayAvailable()) {
        std::fputs("velmor: нет графического дисплея (не задан DISPLAY); запустите программу в "
                   "графическом сеансе.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    // Ties the window to velmor.desktop: its icon and name in the task bar and on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmor.svg")));

    // The whole interface speaks Russian, Qt's own buttons and dialogs included.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // The windows, in their order; all live until the end.
    MainWindow mainWindow;
    AboutBox aboutBox(QIcon(), &mainWindow);
    OptionsDialog optionsDialog(
        *mainWindow.autosaveTimer, *mainWindow.mainToolBar,
        [&mainWindow](const QColor& colour) { mainWindow.editor().setColor(colour); },
        settings::defaultSettingsFilePath(), &mainWindow);
    mainWindow.attachDialogs(&aboutBox, &optionsDialog);
    // Recent files and the window's place from the last run; the first run
    // keeps the window's own size and centring.
    mainWindow.keepStateIn(stateDirectory());
    // Logging out or shutting down with unsaved text: the text goes to the
    // recovery copy, the close question is asked where the session lets us,
    // and Отмена, or a save that did not happen, keeps the session going.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow](QSessionManager& manager) {
                         bool mayEnd = true;
                         guarded(&mainWindow, [&] {
                             mayEnd = mainWindow.endSession(manager.allowsInteraction());
                         });
                         if (!mayEnd)
                             manager.cancel();
                         manager.release();
                     });
    mainWindow.show();
    // Text that an editor which ended without saving left behind is offered first.
    QTimer::singleShot(0, &mainWindow, [&mainWindow] {
        guarded(&mainWindow, [&] { mainWindow.offerRecovery(); });
    });
    // A file named on the command line (the desktop entry's %f) opens as Open
    // would open it, once the window is up; a file that cannot be read gives
    // Open's error box and leaves the editor empty.
    if (!line.file.isEmpty()) {
        const QString file = QFileInfo(line.file).absoluteFilePath();
        QTimer::singleShot(0, &mainWindow, [&mainWindow, file] {
            guarded(&mainWindow, [&] { mainWindow.openDocument(file); });
        });
    }
    return app.exec();
}

} // namespace velmor
