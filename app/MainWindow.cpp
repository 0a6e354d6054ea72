// The main window: its widgets, start-up, status line and editor events.

#include "MainWindow.h"

#include "LanguageTools.h"

#include "BoxText.h"
#include "CommandMap.h"
#include "DocumentSafety.h"
#include "FontBoxes.h"
#include "Guard.h"
#include "LongWork.h"
#include "RegionalFormats.h"
#include "SlicedLoad.h"
#include "StatusLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

// The images live in a static library, so their registration must be asked
// for; the macro has to stand outside any namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace velmor {

// The order of the steps is fixed by what each one uses: the editor exists before safety_ is built
// on it, commands_ before item() or menu() is called, and connectFormatCommands, which makes
// findDialog, before connectWindowExtras, which wires that dialog further.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromUtf8(CaptionPrefix));
    resize(489, 355);

    mainToolBar = new QToolBar(this);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->setMovable(false);
    mainToolBar->setFloatable(false);
    mainToolBar->setFixedHeight(29);
    // Without tracking, Qt reports mouse moves only while a button is held, and eventFilter would
    // miss the pointer passing over the bar.
    mainToolBar->setMouseTracking(true);
    mainToolBar->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, mainToolBar);
    // The break makes the format bar start a second row instead of standing beside the main bar.
    addToolBarBreak(Qt::TopToolBarArea);
    formatToolBar = new QToolBar(this);
    formatToolBar->setObjectName(QStringLiteral("formatToolBar"));
    formatToolBar->setMovable(false);
    formatToolBar->setFloatable(false);
    formatToolBar->setFixedHeight(29);
    // The items of a bar stand edge to edge from its left end, each where the
    // widths of those before it put it.
    for (QToolBar* bar : {mainToolBar, formatToolBar}) {
        bar->layout()->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setSpacing(0);
    }
    addToolBar(Qt::TopToolBarArea, formatToolBar);

    buildEditor();
    safety_ = std::make_unique<DocumentSafety>(*editor_);
    buildStatusLine();
    commands_ = std::make_unique<CommandMap>(*this);
    // Either the box or its inner line can receive the key events, so both are filtered. The boxes
    // must be editable, because lineEdit() is null otherwise.
    for (QComboBox* box : {fontNameBox, fontSizeBox}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    buildTimers();
    connectFormatCommands();
    connectWindowExtras();
    fillFontBoxes();
    buildLanguageTools();
}

// Defined here because the unique_ptr members need CommandMap, DocumentSafety, SlicedLoad and
// LongWork as complete types to delete them, and the header only declares these.
MainWindow::~MainWindow() = default;

void MainWindow::buildEditor()
{
    auto* control = new EditorControl(this);
    editor_ = new EditorSurface(control);
    setCentralWidget(control);
    control->setFrameShape(QFrame::StyledPanel);
    control->setFrameShadow(QFrame::Sunken);
    control->installEventFilter(this);
    // The selection is hidden while the editor does not have the focus.
    QPalette palette = control->palette();
    // Both colours have to change together: a transparent highlight alone would leave the selected
    // text in its highlighted colour on the plain background, where it could be unreadable.
    // showSelectionWhileInactive switches the same pair while the find dialog is open.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    control->setPalette(palette);
    editor_->setColor(Qt::white);

    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the control's coordinates. The viewport lies inside the frame, so the
    // language tools get it mapped there, while the menu itself needs screen coordinates.
    // languageTools starts as null and is therefore tested.
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& at) {
        if (QMenu* popup = menu(QStringLiteral("editorPopup"))) {
            if (languageTools)
                languageTools->prepareEditorPopup(*popup,
                                                  control->viewport()->mapFrom(control, at));
            popup->popup(control->mapToGlobal(at));
        }
    });
    // The editor's signals go through runCommand for its error handling. Their handlers are listed
    // there as followers, so an edit or a mouse move does not force the rest of an opening file
    // in.
    connect(editor_, &EditorSurface::changed, this,
            [this] { runCommand(&MainWindow::editorChanged); });
    connect(editor_, &EditorSurface::mouseDown, this,
            [this] { runCommand(&MainWindow::editorMousePressed); });
    connect(editor_, &EditorSurface::mouseMoved, this,
            [this] { runCommand(&MainWindow::editorMouseMoved); });
}

void MainWindow::buildStatusLine()
{
    statusLine = new velmor::StatusLine(this);
    setStatusBar(statusLine);
}

void MainWindow::buildTimers()
{
    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("clockTimer"));
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, [this] { runCommand(&MainWindow::updateClock); });
    clockTimer->start();

    autosaveTimer = new QTimer(this);
    autosaveTimer->setObjectName(QStringLiteral("autosaveTimer"));
    autosaveTimer->setInterval(60000);
    connect(autosaveTimer, &QTimer::timeout, this,
            [this] { runCommand(&MainWindow::autosaveTick); });
    autosaveTimer->start();

    // Left stopped here: showLinePanels and showCaretPanel start it when the line count is not
    // ready, and showLinePanels stops it once the count is there.
    layoutWatchTimer = new QTimer(this);
    layoutWatchTimer->setObjectName(QStringLiteral("layoutWatchTimer"));
    layoutWatchTimer->setInterval(100);
    connect(layoutWatchTimer, &QTimer::timeout, this,
            [this] { runCommand(&MainWindow::showLinePanels); });
}

// The three lookups go straight to commands_, so none of them may be called before the constructor
// has made it.
QAction* MainWindow::item(const QString& name) const
{
    return commands_->item(name);
}

QToolButton* MainWindow::toolButton(const QString& name) const
{
    return commands_->toolButton(name);
}

QMenu* MainWindow::menu(const QString& name) const
{
    return commands_->menu(name);
}

void MainWindow::runCommand(Handler handler)
{
    // Handlers that follow the editor and the clock rather than commands of the user.
    const auto followsTheEditor = [](Handler h) {
        // A handler run by a timer or an editor signal belongs in this list. If updateClock were
        // missing, its tick would pull in the whole rest of a big file within a second and make
        // the window wait.
        for (const Handler follower :
             {&MainWindow::editorChanged, &MainWindow::editorMousePressed,
              &MainWindow::editorMouseMoved, &MainWindow::toolBarMouseMoved,
              &MainWindow::updateClock, &MainWindow::autosaveTick, &MainWindow::showLinePanels,
              &MainWindow::followSelection})
            if (h == follower)
                return true;
        return false;
    };
    // finishOpening runs inside the guard too, so a failure while reading the rest is handled like
    // one in the command. When it returns false the open was given up, and the command is dropped.
    guarded(this, [&] {
        // A command works on the whole document: the rest of a file being
        // opened comes in first.
        if (load_ && !followsTheEditor(handler) && !finishOpening())
            return;
        (this->*handler)();
    });
}

// --- Qt events --------------------------------------------------------------

bool MainWindow::event(QEvent* event)
{
    // Status tips of menus and controls are the application's hint.
    if (event->type() == QEvent::StatusTip) {
        // Returning true ends the event here; otherwise QMainWindow would also show the tip as a
        // message of the status bar.
        showHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's shortcuts act wherever the focus is, so an editor or a
        // box must not keep Ctrl+C, Ctrl+Z and the like for itself.
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter is installed on the tool bar and the editor before commands_ exists, hence
        // the null test.
        if (commands_ && commands_->ownsShortcut(QKeySequence(key->keyCombination()))) {
            // Accepting this event would claim the key as ordinary input. Ignoring it and
            // returning true keeps the widget from seeing it, so Qt goes on to the shortcut.
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && watched == mainToolBar) {
        auto* move = static_cast<QMouseEvent*>(event);
        // Over an empty stretch childAt gives null and the cast stays null, so the handler runs
        // there and over children that are not buttons. The move itself is still passed on.
        if (!qobject_cast<QAbstractButton*>(mainToolBar->childAt(move->position().toPoint())))
            runCommand(&MainWindow::toolBarMouseMoved);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, but placement and start-up must
    // happen once.
    if (shown_)
        return;
    shown_ = true;
    // A placement restored by keepStateIn wins over centring. For a 489 by 355 window on a free
    // area of 1920 by 1040 at the origin, the centres are (959, 519) and (244, 177), so it moves
    // to (715, 342).
    if (const QScreen* screen = this->screen(); screen && !placementRestored_)
        move(screen->availableGeometry().center() - rect().center());
    firstShow();
}

// --- start-up ---------------------------------------------------------------

void MainWindow::fillFontBoxes()
{
    // showHint receives the hints through event(); see there.
    untitled = true;

    fontNameBox->addItems(distinctFamilies(QFontDatabase::families()));
    widenDropDown(*fontNameBox);

    const QFont base = editor_->font();
    showInBox(fontNameBox, base.family());
    // The box shows whole points: a base size of 8.25 appears as "8".
    showInBox(fontSizeBox, QString::number(qRound(base.pointSizeF())));
    textColour = editor_->selColor();
}

void MainWindow::firstShow()
{
    // An empty std::function throws when called, so each hook is tested first. A failed load still
    // lets the apply step run, but a failed apply step leaves the focus unset.
    if (firstShowLoadSettings)
        guarded(this, firstShowLoadSettings);
    if (firstShowApplySettings && !guarded(this, firstShowApplySettings))
        return;
    editor_->setFocus();
}

void MainWindow::showHint(const QString& hint)
{
    statusLine->setSimpleText(hint);
}

void MainWindow::updateClock()
{
    statusLine->setPanelText(0, longTimeString(QDateTime::currentDateTime()));
}

void MainWindow::showCaretPanel()
{
    // Asking for the caret's line now would need the unfinished layout. The timer's tick runs
    // showLinePanels, which calls back here once the count is ready.
    if (!editor_->lines().countReady()) {
        layoutWatchTimer->start();
        return;
    }
    const CaretPoint caret = editor_->caretPos();
    statusLine->setPanelText(2, QStringLiteral(" Кол:%1 Ст:%2").arg(caret.X).arg(caret.Y));
}

void MainWindow::showLinePanels()
{
    // Until the layout is done the panel shows an ellipsis in place of the number, and each tick
    // tries again after 100 ms.
    if (!editor_->lines().countReady()) {
        statusLine->setPanelText(1, QStringLiteral("Строк в тексте: …"));
        layoutWatchTimer->start();
        return;
    }
    layoutWatchTimer->stop();
    statusLine->setPanelText(1, QStringLiteral("Строк в тексте: %1").arg(editor_->lines().count()));
    showCaretPanel();
}

void MainWindow::editorChanged()
{
    modified = true;
    // Half a file is no recovery copy of the document: the copy follows
    // once all of it is in.
    if (load_)
        changedWhileOpening_ = true;
    else
        safety_->changed();
    showLinePanels();
}

void MainWindow::editorMousePressed()
{
    showCaretPanel();
}

void MainWindow::editorMouseMoved()
{
    statusLine->setSimplePanel(false);
}

// The counterpart of editorMouseMoved: the pointer over the bar switches the status line to its
// simple panel, and over the editor back to the separate panels.
void MainWindow::toolBarMouseMoved()
{
    statusLine->setSimplePanel(true);
}

} // namespace velmor
