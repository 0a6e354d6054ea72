#include "Startup.h"

#include "AboutBox.h"
#include "Guard.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "SettingsLocation.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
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
    if (!displayAvailable()) {
        std::fputs("velmor: нет графического дисплея (не задан DISPLAY); запустите программу в "
                   "графическом сеансе.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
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
    mainWindow.show();
    // A file named on the command line (the desktop entry's %f) opens as Open
    // would open it, once the window is up; a file that cannot be read gives
    // Open's error box and leaves the editor empty.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString file = QFileInfo(arguments.at(1)).absoluteFilePath();
        QTimer::singleShot(0, &mainWindow, [&mainWindow, file] {
            guarded(&mainWindow, [&] { mainWindow.openDocument(file); });
        });
    }
    return app.exec();
}

} // namespace velmor
