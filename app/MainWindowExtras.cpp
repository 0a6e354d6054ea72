// What the window adds around its commands: keys typed in the Russian layout,
// Alt+?, dropped files, the recent files, the window's placement between
// runs, the caret panel that follows the caret, and the find dialog's
// visible selection.

#include "CommandMap.h"
#include "FileDrops.h"
#include "FindDialog.h"
#include "Guard.h"
#include "LayoutKeys.h"
#include "MainWindow.h"
#include "RecentFiles.h"
#include "RecentFilesMenu.h"
#include "StatusLine.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace velmor {

namespace {

constexpr const char* RecentFilesName = "recent-files";
constexpr const char* PlacementName = "window";

} // namespace

void MainWindow::connectWindowExtras()
{
    auto* layoutKeys = new LayoutKeys(
        [this](const QKeySequence& keys) { return commands_->itemForShortcut(keys); },
        [this] { runCommand(&MainWindow::openHelpMenu); }, this);
    // The boxes take the keys first and hand them on to their text lines.
    const std::initializer_list<QWidget*> typedInto = {editor().control(), fontNameBox,
                                                       fontNameBox->lineEdit(), fontSizeBox,
                                                       fontSizeBox->lineEdit()};
    for (QWidget* widget : typedInto)
        layoutKeys->watch(widget);

    auto* drops = new FileDrops(
        [this](const QString& file) { guarded(this, [&] { openAsking(file); }); }, this);
    drops->watch(this);
    drops->watch(editor().control()->viewport());

    new RecentFilesMenu(menu(QStringLiteral("fileRecent")), recentFiles_,
                        [this](const QString& file) { guarded(this, [&] { openAsking(file); }); });

    // The caret panel follows every move of the caret, by keys as by the
    // mouse. Working out the caret's line costs milliseconds in a long
    // document, and one command can move the caret several times (find selects
    // in two steps), so the panel is written once the command is over.
    auto* caretPanelLater = new QTimer(this);
    caretPanelLater->setSingleShot(true);
    caretPanelLater->setInterval(0);
    connect(caretPanelLater, &QTimer::timeout, this, [this] { showCaretPanel(); });
    connect(&editor(), &EditorSurface::selectionChanged, caretPanelLater,
            qOverload<>(&QTimer::start));

    findDialog->setTextArea(editor().control());
    connect(findDialog, &format::FindDialog::replace, this,
            [this] { runCommand(&MainWindow::replaceNext); });
    connect(findDialog, &format::FindDialog::replaceAll, this,
            [this] { runCommand(&MainWindow::replaceAll); });
    connect(findDialog, &format::FindDialog::visibilityChanged, this,
            &MainWindow::showSelectionWhileInactive);
}

void MainWindow::keepStateIn(const QString& folder)
{
    stateFolder_ = folder;
    recentFiles_.keepIn(folder + QLatin1Char('/') + QLatin1String(RecentFilesName));
    placementRestored_ = restoreWindowPlacement(*this, placementFile());
}

QString MainWindow::placementFile() const
{
    return stateFolder_.isEmpty() ? QString()
                                  : stateFolder_ + QLatin1Char('/') + QLatin1String(PlacementName);
}

void MainWindow::openAsking(const QString& name)
{
    bool mayGoOn = true;
    mayClose(mayGoOn);
    if (mayGoOn)
        openDocument(name);
}

void MainWindow::openHelpMenu()
{
    menuBar()->setActiveAction(menu(QStringLiteral("helpMenu"))->menuAction());
}

void MainWindow::rememberFile(const QString& name)
{
    recentFiles_.add(name);
}

void MainWindow::showPanelsAfterOpen()
{
    statusLine->setSimplePanel(false);
}

void MainWindow::showSelectionWhileInactive(bool show)
{
    QWidget* control = editor().control();
    QPalette palette = control->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     show ? palette.color(QPalette::Active, QPalette::Highlight)
                          : QColor(Qt::transparent));
    palette.setColor(
        QPalette::Inactive, QPalette::HighlightedText,
        palette.color(QPalette::Active, show ? QPalette::HighlightedText : QPalette::Text));
    control->setPalette(palette);
}

} // namespace velmor
