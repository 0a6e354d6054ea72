#pragma once
// The main window: owner of the widgets, the document flags and one handler
// per event. Handlers read like the steps they carry out and leave the real
// work to their subsystem folder; each area keeps its handlers in its own
// file (MainDocument.cpp, MainText.cpp, MainFormat.cpp, ...).

#include "Dialogs.h"
#include "EditorSurface.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QMenu;
class QPrinter;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;

namespace velmor {

class StatusLine;
class CommandMap;
class TAboutBox;
class TOptionsForm;
namespace format {
class FindDialog;
}

// The start of every caption that names a file.
inline constexpr const char* CaptionPrefix = "Zelta Velmor";

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    EditorSurface& RichEdit1() { return *editor_; }

    // Widgets, by the names the rest of the program and the tests know them.
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBoxFSize = nullptr;
    QPushButton* Button1 = nullptr;
    ::velmor::StatusLine* StatusLine = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* TimerSave = nullptr;

    // A menu item, tool button or pop-up item by its name (nullptr if none).
    QAction* item(const QString& name) const;
    QToolButton* toolButton(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Document state.
    bool Untitled = true;
    bool Modified = false;
    FileDialogState SaveDialog{QString(),
                               QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt"), 1,
                               QStringLiteral("rtf")};
    FileDialogState OpenDialog{
        QString(), QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt|Все файлы|*.*"), 1,
        QString()};
    // The colour dialog's current colour.
    QColor ColorDialog1;

    // Runs `handler` as a command: a platform failure ends it in the error box.
    using Handler = void (TMainForm::*)(QObject* Sender);
    void runCommand(Handler handler, QObject* sender);

    // --- start-up and main window -----------------------------------------
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void ShowHint(const QString& hint);
    void Timer1Timer(QObject* Sender);
    void RichEdit1Change(QObject* Sender);
    void RichEdit1MouseDown(QObject* Sender);
    void RichEdit1MouseMove(QObject* Sender);
    void ToolBar1MouseMove(QObject* Sender);

    // --- document commands ------------------------------------------------
    void FileNew(QObject* Sender);
    void FileNewBufClick(QObject* Sender);
    void FileOpen(QObject* Sender);
    // Open's steps after its dialog: also how a file named at start is opened.
    void openDocument(const QString& name);
    void FileSave(QObject* Sender);
    void FileSaveAs(QObject* Sender);
    void FileDirectSaveClick(QObject* Sender);
    void FileRefreshClick(QObject* Sender);
    void FilePrint(QObject* Sender);
    void FilePrintSetup(QObject* Sender);
    void FileExit(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void TimerSaveTimer(QObject* Sender);

    // --- text conversions -------------------------------------------------
    void RusEng1Click(QObject* Sender);
    void EngRus1Click(QObject* Sender);
    void ERreverseClick(QObject* Sender);
    void erLATClick(QObject* Sender);
    void erRLATClick(QObject* Sender);
    void RegUPClick(QObject* Sender);
    void RegDOWNClick(QObject* Sender);
    void MirroringClick(QObject* Sender);
    void SpacesClick(QObject* Sender);
    void AnsiASCIIClick(QObject* Sender);
    void ASCIIANSI1Click(QObject* Sender);
    void CryptoSClick(QObject* Sender);
    void DeCryptoSClick(QObject* Sender);
    void InsTimeClick(QObject* Sender);
    void InsDateClick(QObject* Sender);
    void MAVDClick(QObject* Sender);

    // --- formatting, editing and search ------------------------------------
    void N6Click(QObject* Sender);
    void MUnderLClick(QObject* Sender);
    void MboldClick(QObject* Sender);
    void MStrOutClick(QObject* Sender);
    void MItalicClick(QObject* Sender);
    void MClearStyleClick(QObject* Sender);
    void IncFSizeClick(QObject* Sender);
    void DecFSizeClick(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void ComboBoxFSizeChange(QObject* Sender);
    void Button1Click(QObject* Sender);
    void MFS1Click(QObject* Sender);
    void MFS2Click(QObject* Sender);
    void MFS3Click(QObject* Sender);
    void RichEdit1SelectionChange(QObject* Sender);
    void AlignSel(QObject* Sender);
    void ML1Click(QObject* Sender);
    void MC1Click(QObject* Sender);
    void MR1Click(QObject* Sender);
    void ToolButton9Click(QObject* Sender);
    void WorldWrap1Click(QObject* Sender);
    void EditUndo(QObject* Sender);
    void EditRedo(QObject* Sender);
    void EditCut(QObject* Sender);
    void EditCopy(QObject* Sender);
    void EditPaste(QObject* Sender);
    void EditSAClick(QObject* Sender);
    void EditDelStringClick(QObject* Sender);
    void tbLAYOUTClick(QObject* Sender);
    void N7Click(QObject* Sender);
    void FindDialog1Find(QObject* Sender);

    // --- formatting, editing and search: state ------------------------------
    // The alignment button's remembered drop-down choice: "Left", "Center",
    // "Right", or empty until the first choice.
    QString AlignChoice;
    // Modeless; lives as long as the window, so its search text stays.
    format::FindDialog* FindDialog1 = nullptr;
    // Wires the boxes, the colour button, the editor's selection and redo
    // events and the find dialog to their handlers.
    void connectFormatCommands();

    // --- settings and about ------------------------------------------------
    void OptionsClick(QObject* Sender);
    void N9Click(QObject* Sender);
    // The two dialogs created after the main window; the options dialog also
    // takes part in the first show.
    void attachDialogs(TAboutBox* aboutBox, TOptionsForm* optionsForm);
    TAboutBox* AboutBox = nullptr;
    TOptionsForm* OptionsForm = nullptr;

    // Hooks for the first show that the settings dialog plugs into: run in
    // order, each guarded; a failing step skips the ones marked as needing it.
    std::function<void()> firstShowLoadSettings;
    std::function<void()> firstShowApplySettings;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildEditor();
    void buildStatusLine();
    void buildTimers();
    // Panel 2: " Кол:" X " Ст:" Y of the caret.
    void showCaretPanel();

    EditorSurface* editor_ = nullptr;
    std::unique_ptr<CommandMap> commands_;
    bool shown_ = false;

    // --- document commands: printer and closing ----------------------------
public:
    // The printer that printer set-up adjusts and Print prints on; made when first needed.
    QPrinter& printer();

protected:
    // Asks FormCloseQuery; the window closes only when it allows.
    void closeEvent(QCloseEvent* event) override;

private:
    // Shared only so that QPrinter need not be complete here.
    std::shared_ptr<QPrinter> printer_;
};

} // namespace velmor
