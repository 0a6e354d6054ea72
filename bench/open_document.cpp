// Opens one document in the real main window, shown, and returns once the
// editor has laid out all of it and the event loop has nothing left to do:
// what a user waits for between "Open" and a window they can scroll freely.
// Timed as a whole process against a peer by editor_open_vs_abiword.sh.

#include "Guard.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: open_document FILE\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmor"));
    // Any box the open shows is answered at once and reported, never waited on.
    velmor::ScriptedDialogs boxes;
    velmor::MainWindow form;
    form.show();
    const QString file = QString::fromLocal8Bit(argv[1]);
    int status = 0;
    QTimer::singleShot(0, &form, [&] {
        if (!velmor::guarded(&form, [&] { form.openDocument(file); }))
            status = 1;
        QTextDocument* document = form.editor().document();
        document->documentLayout()->blockBoundingRect(document->lastBlock());
        // Whatever the open queued (repaints, status line) runs before we leave;
        // exit, not quit, so that the unsaved-changes question is not asked.
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    });
    app.exec();
    for (const QString& shown : boxes.errors + boxes.informations)
        std::fprintf(stderr, "%s\n", qPrintable(shown));
    std::printf("%d paragraphs, %d characters\n", form.editor().document()->blockCount(),
                form.editor().document()->characterCount());
    return status;
}
