#pragma once
// The main window: owner of the widgets, the document flags and one handler
// per event. Handlers read like the steps they carry out and leave the real
// work to their subsystem folder; each area keeps its handlers in its own
// file (MainDocument.cpp, MainText.cpp, MainFormat.cpp, ...).

#include "Dialogs.h"
#include "EditorSurface.h"
#include "RecentFiles.h"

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
class LongWork;
class SlicedLoad;
class DocumentSafety;
class AboutBox;
class OptionsDialog;
namespace format {
class FindDialog;
}
namespace spell {
class LanguageTools;
}

// The start of every caption that names a file.
inline constexpr const char* CaptionPrefix = "Zelta Velmor";

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorSurface& editor() { return *editor_; }

    // Widgets, by the names the rest of the program and the tests know them.
    QToolBar* mainToolBar = nullptr;
    QToolBar* formatToolBar = nullptr;
    QComboBox* fontNameBox = nullptr;
    QComboBox* fontSizeBox = nullptr;
    QPushButton* textColourButton = nullptr;
    ::velmor::StatusLine* statusLine = nullptr;
    QTimer* clockTimer = nullptr;
    QTimer* autosaveTimer = nullptr;
    // Waits for the layout of a big document, which Qt runs in the background,
    // to reach its end before the status line counts its lines.
    QTimer* layoutWatchTimer = nullptr;

    // A menu item, tool button or pop-up item by its name (nullptr if none).
    QAction* item(const QString& name) const;
    QToolButton* toolButton(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Document state.
    bool untitled = true;
    bool modified = false;
    FileDialogState saveDialog{QString(),
                               QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt"), 1,
                               QStringLiteral("rtf")};
    FileDialogState openDialog{
        QString(), QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt|Все файлы|*.*"), 1,
        QString()};
    // The colour dialog's current colour.
    QColor textColour;

    // Runs `handler` as a command: a platform failure ends it in the error box.
    using Handler = void (MainWindow::*)();
    void runCommand(Handler handler);

    // --- start-up and main window -----------------------------------------
    void fillFontBoxes();
    void firstShow();
    void showHint(const QString& hint);
    void updateClock();
    void editorChanged();
    void editorMousePressed();
    void editorMouseMoved();
    void toolBarMouseMoved();

    // --- document commands ------------------------------------------------
    void newDocument();
    void newDocumentFromClipboard();
    void open();
    // Open's steps after its dialog: also how a file named at start is opened.
    // A big file shows its first part at once; the rest follows while the
    // window answers (see SlicedLoad).
    void openDocument(const QString& name);
    // Whether the rest of a file being opened is still coming in.
    bool opening() const { return load_ != nullptr; }
    // Appends the rest now, the user waiting with Esc to give the open up;
    // whether the document is whole (false: the open was given up).
    bool finishOpening();
    void save();
    void saveAs();
    void savePlainText();
    void refresh();
    void print();
    void printSetup();
    void exit();
    void mayClose(bool& canClose);
    void autosaveTick();

    // --- keeping the user's work (MainWindowSafety.cpp) -----------------------
    // The close question when there are unsaved changes, before New, Open or
    // New from clipboard throws them away; whether they may go.
    bool mayDiscard();
    // The session ends (log out, shut down): the text goes to the recovery
    // copy, and the close question is asked when `mayAsk`. Whether it may end.
    bool endSession(bool mayAsk);
    // Offers the text that editors which are gone left in recovery copies.
    void offerRecovery();
    // The recovery copy, the form of a plain-text file, what autosave wrote.
    DocumentSafety& safety() { return *safety_; }

    // --- text conversions -------------------------------------------------
    void convertRusToEng();
    void convertEngToRus();
    void swapLayouts();
    void convertToLatin();
    void convertFromLatin();
    void toUpperCase();
    void toLowerCase();
    void mirrorText();
    void cleanUpText();
    void ansiToDos();
    void dosToAnsi();
    void encryptText();
    void decryptText();
    void insertTime();
    void insertDate();
    void toggleDateStampOnNew();
    // --- spelling and layout repair (MainWindowLanguage.cpp) -----------------
    void fixLayout();
    void toggleSpellCheck();
    void toggleFixLayoutWhileTyping();
    // Their switches, marks and pop-up items; made with the window.
    spell::LanguageTools* languageTools = nullptr;

    // --- formatting, editing and search ------------------------------------
    void showFontDialog();
    void toggleUnderline();
    void toggleBold();
    void toggleStrikeOut();
    void toggleItalic();
    void clearStyle();
    void increaseFontSize();
    void decreaseFontSize();
    void applyFontName();
    void applyFontSize();
    void chooseTextColour();
    void applyQuickFont1();
    void applyQuickFont2();
    void applyQuickFont3();
    void followSelection();
    void alignLeftFromMenu();
    void alignRightFromMenu();
    void alignCenterFromMenu();
    void alignLeft();
    void alignCenter();
    void alignRight();
    void repeatAlignment();
    void toggleWordWrap();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void deleteLine();
    void switchKeyboardLayout();
    void showFindDialog();
    void findNext();
    void findPrevious();
    void showReplaceDialog();
    void replaceNext();
    void replaceAll();
    void alignJustifyFromMenu();

    // --- formatting, editing and search: state ------------------------------
    // The alignment button's remembered drop-down choice: "Left", "Center",
    // "Right", or empty until the first choice.
    QString alignmentChoice;
    // Modeless; lives as long as the window, so its search text stays.
    format::FindDialog* findDialog = nullptr;
    // Wires the boxes, the colour button, the editor's selection and redo
    // events and the find dialog to their handlers.
    void connectFormatCommands();

    // --- settings and about ------------------------------------------------
    void showOptions();
    void showAboutBox();
    // The user's guide in the desktop's viewer.
    void showHelp();
    // The two dialogs created after the main window; the options dialog also
    // takes part in the first show.
    void attachDialogs(AboutBox* about, OptionsDialog* options);
    AboutBox* aboutBox = nullptr;
    OptionsDialog* optionsDialog = nullptr;

    // Hooks for the first show that the settings dialog plugs into: run in
    // order, each guarded; a failing step skips the ones marked as needing it.
    std::function<void()> firstShowLoadSettings;
    std::function<void()> firstShowApplySettings;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The alignment menu's items check themselves alone and apply their alignment.
    void alignFromMenu(QAction* chosen);
    void buildEditor();
    void buildLanguageTools();
    void buildStatusLine();
    void buildTimers();
    // Panel 2: " Кол:" X " Ст:" Y of the caret.
    void showCaretPanel();
    // Panel 1, the line count, and panel 2; for a big document whose layout is
    // still under way, once it is done, so that the window never waits for it.
    void showLinePanels();

    EditorSurface* editor_ = nullptr;
    std::unique_ptr<CommandMap> commands_;
    std::unique_ptr<DocumentSafety> safety_;
    // Save's steps for a document opened from a plain-text file.
    void saveAsPlainTextFile();
    // Save As's steps from its dialog on, the dialog opened with `proposed`;
    // the file written is RTF and becomes the save target.
    void saveAsRtf(FileDialogState proposed);
    // The document was written whole to `fileName`, or given up: no recovery copy.
    void documentSaved(const QString& fileName);
    bool shown_ = false;

    // --- recent files, window placement, drops, keys -------------------------
public:
    // The recent files and the window's placement live in `folder` (the state
    // folder) from now on: the list is read and the placement taken, before
    // the first show. Until then (in tests) they are kept nowhere.
    void keepStateIn(const QString& folder);
    RecentFiles& recentFiles() { return recentFiles_; }
    // Opens `name` as Open does after its dialog, after the question about
    // unsaved changes that closing asks: a recent file, a dropped file.
    void openAsking(const QString& name);
    // Alt+? opens the "?" menu, as Alt and a menu's letter do.
    void openHelpMenu();

private:
    // Wires what the window adds to the command map: the Russian-layout keys,
    // Alt+?, drops, the recent-files menu, the caret panel and the find
    // dialog's visible selection.
    void connectWindowExtras();
    // A file was opened or saved under `name`.
    void rememberFile(const QString& name);
    // The line count shows once a file is open, not only after a mouse move.
    void showPanelsAfterOpen();
    // While the find dialog is open, the editor shows its selection though
    // the dialog has the focus.
    void showSelectionWhileInactive(bool show);
    // Where the window placement is kept; empty when nowhere.
    QString placementFile() const;

    RecentFiles recentFiles_;
    QString stateFolder_;
    bool placementRestored_ = false;

    // --- document commands: printer and closing ----------------------------
public:
    // The printer that printer set-up adjusts and Print prints on; made when first needed.
    QPrinter& printer();

protected:
    // Asks mayClose; the window closes only when it allows.
    void closeEvent(QCloseEvent* event) override;

private:
    // Shared only so that QPrinter need not be complete here.
    std::shared_ptr<QPrinter> printer_;

    // --- a file being opened (MainWindowDocument.cpp) ------------------------
    void openShown(const QString& name);
    void openFinished(const QString& name);
    // Gives the open up: the document, caption and flags it replaced come back.
    void cancelOpening(const QString& message);
    // Lets go of the finished or given-up open.
    void endOpening();
    std::unique_ptr<SlicedLoad> load_;
    std::unique_ptr<LongWork> loadWork_;
    QString titleBeforeOpen_;
    bool modifiedBeforeOpen_ = false;
    // The user typed into the part shown while the rest came in.
    bool changedWhileOpening_ = false;
};

} // namespace velmor
