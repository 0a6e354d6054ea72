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
    void openDocument(const QString& name);
    void save();
    void saveAs();
    void savePlainText();
    void refresh();
    void print();
    void printSetup();
    void exit();
    void mayClose(bool& canClose);
    void autosaveTick();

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
    bool shown_ = false;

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
};

} // namespace velmor
