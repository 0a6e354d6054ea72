#include "Startup.h"

#include "Main.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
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

    TMainForm MainForm;
    MainForm.show();
    return app.exec();
}

} // namespace velmor
