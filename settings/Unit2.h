#pragma once
// The options dialog OptionsForm. Its controls are the settings while the program runs;
// settings.stg keeps them between runs, and the main window only sees their effect through
// the autosave timer, the main tool bar and the editor colour handed in here.

#include <QDialog>
#include <filesystem>
#include <functional>

class QCheckBox;
class QColor;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;

namespace velmor {

namespace settings {
struct SettingsRecord;
}

class TOptionsForm : public QDialog
{
    Q_OBJECT

public:
    using EditorColourSetter = std::function<void(const QColor&)>;

    TOptionsForm(QTimer& timerSave, QToolBar& toolBar1, EditorColourSetter setEditorColour,
                 std::filesystem::path settingsFile, QWidget* parent = nullptr);

    // The main window's first show: shows the dialog without modality, which reads the file
    // (a read error is reported and does not stop what follows), then presses OK as the user
    // would. Returns false when the OK command failed; its error has been shown by then.
    bool ShowAndApplyAtStartup();

    // The Options menu command: a modal showing that reads the file; OK applies and writes,
    // Cancel, Esc and the close box leave everything as it was.
    int ShowModal();

    // The handlers. They raise PlatformError; Qt reaches them only through wrappers that show
    // the error box, so no exception crosses the event loop.
    void FormShow();
    void Button1Click();
    // Whether a key press may reach EditInterv: digits, Backspace and Enter, and the keys the
    // dialog itself acts on before a character is typed (Esc, Tab, the cursor keys).
    static bool EditIntervKeyPress(const QKeyEvent& event);

    const std::filesystem::path& settingsFile() const { return settingsFile_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setControls(const settings::SettingsRecord& record);
    void okButtonPressed();

    QTimer& timerSave_;
    QToolBar& toolBar1_;
    EditorColourSetter setEditorColour_;
    std::filesystem::path settingsFile_;
    bool shownBefore_ = false;
    bool lastOkCompleted_ = false;

    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* tbFlat = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QGroupBox* gbAUTOSAVE = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* EditInterv = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace velmor
