// The main window: its widgets, start-up, status line and editor events.

#include "Main.h"

#include "BoxText.h"
#include "CommandMap.h"
#include "Guard.h"
#include "RegionalFormats.h"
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

// The build order matters. The item and tool button look-ups go through commands_, so
// connectFormatCommands can only run once CommandMap exists. The boxes are first used after that
// point too, since nothing earlier in this constructor sets them. FormCreate comes last because it
// fills the boxes from the finished editor.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(CaptionPrefix));
    resize(489, 355);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(29);
    // Without tracking, Qt sends move events only while a button is held, and eventFilter would
    // miss a plain hover over the bar.
    ToolBar1->setMouseTracking(true);
    ToolBar1->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // The break puts ToolBar2 on a row of its own below ToolBar1.
    addToolBarBreak(Qt::TopToolBarArea);
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    ToolBar2->setFixedHeight(29);
    // The items of a bar stand edge to edge from its left end, each where the
    // widths of those before it put it.
    for (QToolBar* bar : {ToolBar1, ToolBar2}) {
        bar->layout()->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setSpacing(0);
    }
    addToolBar(Qt::TopToolBarArea, ToolBar2);

    buildEditor();
    buildStatusLine();
    commands_ = std::make_unique<CommandMap>(*this);
    for (QComboBox* box : {ComboBox1, ComboBoxFSize}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    buildTimers();
    connectFormatCommands();
    FormCreate(this);
}

// Defined here because the header only forward-declares CommandMap, and unique_ptr needs the
// complete type to delete it.
TMainForm::~TMainForm() = default;

void TMainForm::buildEditor()
{
    auto* control = new RichEditControl(this);
    editor_ = new EditorSurface(control);
    setCentralWidget(control);
    control->setFrameShape(QFrame::StyledPanel);
    control->setFrameShadow(QFrame::Sunken);
    control->installEventFilter(this);
    // The selection is hidden while the editor does not have the focus.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    // With the highlight transparent, the usual highlighted-text colour could vanish against the
    // page, so selected text keeps the normal text colour.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    control->setPalette(palette);
    editor_->setColor(Qt::white);

    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is looked up at each request, not now: commands_ is still null while the editor is
    // being built.
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& at) {
        if (QMenu* popup = menu(QStringLiteral("PMREedit")))
            popup->popup(control->mapToGlobal(at));
    });
    // RichEdit1Change writes to StatusLine, which does not exist yet, so nothing may change the
    // text before buildStatusLine has run.
    connect(editor_, &EditorSurface::changed, this,
            [this] { runCommand(&TMainForm::RichEdit1Change, editor_->control()); });
    connect(editor_, &EditorSurface::mouseDown, this,
            [this] { runCommand(&TMainForm::RichEdit1MouseDown, editor_->control()); });
    connect(editor_, &EditorSurface::mouseMoved, this,
            [this] { runCommand(&TMainForm::RichEdit1MouseMove, editor_->control()); });
}

void TMainForm::buildStatusLine()
{
    // The member StatusLine hides the class of the same name, hence the qualified name.
    StatusLine = new velmor::StatusLine(this);
    setStatusBar(StatusLine);
}

void TMainForm::buildTimers()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { runCommand(&TMainForm::Timer1Timer, Timer1); });
    Timer1->start();

    TimerSave = new QTimer(this);
    TimerSave->setObjectName(QStringLiteral("TimerSave"));
    // Once a minute. TimerSaveTimer returns at once while the document is Untitled, so a tick
    // writes only to an established save target.
    TimerSave->setInterval(60000);
    connect(TimerSave, &QTimer::timeout, this,
            [this] { runCommand(&TMainForm::TimerSaveTimer, TimerSave); });
    TimerSave->start();
}

QAction* TMainForm::item(const QString& name) const
{
    return commands_->item(name);
}

QToolButton* TMainForm::toolButton(const QString& name) const
{
    return commands_->toolButton(name);
}

QMenu* TMainForm::menu(const QString& name) const
{
    return commands_->menu(name);
}

void TMainForm::runCommand(Handler handler, QObject* sender)
{
    // The result of guarded is dropped, so callers cannot tell a failed handler from a finished
    // one. closeEvent needs that answer and therefore calls guarded itself.
    guarded(this, [&] { (this->*handler)(sender); });
}

// --- Qt events --------------------------------------------------------------

bool TMainForm::event(QEvent* event)
{
    // Status tips of menus and controls are the application's hint.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Stopping here keeps QMainWindow from also showing the tip as a temporary status bar
        // message.
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's shortcuts act wherever the focus is, so an editor or a
        // box must not keep Ctrl+C, Ctrl+Z and the like for itself.
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter is installed on ToolBar1 and the editor before commands_ is made, so events
        // can arrive while it is still null.
        if (commands_ && commands_->ownsShortcut(QKeySequence(key->keyCombination()))) {
            // An ignored override lets Qt go on to treat the key as a shortcut. Returning true
            // keeps the event from the focused widget, which could otherwise accept it and receive
            // Ctrl+C as an ordinary key press.
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && watched == ToolBar1) {
        auto* move = static_cast<QMouseEvent*>(event);
        // Over a button the status line is left as it is; only the rest of the bar runs
        // ToolBar1MouseMove.
        if (!qobject_cast<QAbstractButton*>(ToolBar1->childAt(move->position().toPoint())))
            runCommand(&TMainForm::ToolBar1MouseMove, ToolBar1);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window reappears, but centring and FormShow belong to
    // the first one only.
    if (shown_)
        return;
    shown_ = true;
    // For example, a 489 by 355 window has its centre at (244, 177). On a free area of 1920 by
    // 1040 at the origin, centred at (959, 519), it moves to (715, 342).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow(this);
}

// --- start-up ---------------------------------------------------------------

void TMainForm::FormCreate(QObject*)
{
    // ShowHint receives the hints through event(); see there.
    Untitled = true;

    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    ComboBox1->addItems(families);

    const QFont base = editor_->font();
    showInBox(ComboBox1, base.family());
    // The box shows whole points, so a base size of 10.5 appears as 11.
    showInBox(ComboBoxFSize, QString::number(qRound(base.pointSizeF())));
    ColorDialog1 = editor_->selColor();
}

void TMainForm::FormShow(QObject*)
{
    // Both hooks stay empty unless attachDialogs ran before the first show, and calling an empty
    // std::function throws. A failure while loading does not stop the apply step.
    if (firstShowLoadSettings)
        guarded(this, firstShowLoadSettings);
    // A failed apply step also skips giving the editor the focus; a missing one does not.
    if (firstShowApplySettings && !guarded(this, firstShowApplySettings))
        return;
    editor_->setFocus();
}

void TMainForm::ShowHint(const QString& hint)
{
    // This sets only the text. ToolBar1MouseMove and RichEdit1MouseMove switch the simple panel on
    // and off.
    StatusLine->setSimpleText(hint);
}

void TMainForm::Timer1Timer(QObject*)
{
    StatusLine->setPanelText(0, longTimeString(QDateTime::currentDateTime()));
}

void TMainForm::showCaretPanel()
{
    const CaretPoint caret = editor_->caretPos();
    // With the caret at X 5 and Y 2 the panel reads " Кол:5 Ст:2".
    StatusLine->setPanelText(2, QStringLiteral(" Кол:%1 Ст:%2").arg(caret.X).arg(caret.Y));
}

void TMainForm::RichEdit1Change(QObject*)
{
    // FormCloseQuery asks about saving while this is set. FileSave and FileSaveAs clear it after a
    // successful write; the autosave leaves it set.
    Modified = true;
    StatusLine->setPanelText(1, QStringLiteral("Строк в тексте: %1").arg(editor_->lines().count()));
    showCaretPanel();
}

void TMainForm::RichEdit1MouseDown(QObject*)
{
    showCaretPanel();
}

void TMainForm::RichEdit1MouseMove(QObject*)
{
    StatusLine->setSimplePanel(false);
}

void TMainForm::ToolBar1MouseMove(QObject*)
{
    StatusLine->setSimplePanel(true);
}

} // namespace velmor
