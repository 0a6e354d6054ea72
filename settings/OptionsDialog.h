#pragma once
// The options dialog. Its controls are the settings while the program runs;
// settings.stg keeps them between runs, and the main window only sees their effect through
// the autosave timer, the main tool bar and the editor colour handed in here.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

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

class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    using EditorColourSetter = std::function<void(const QColor&)>;

    OptionsDialog(QTimer& autosaveTimer, QToolBar& mainToolBar, EditorColourSetter setEditorColour,
                  std::filesystem::path settingsFile, QWidget* parent = nullptr);

    // The main window's first show: shows the dialog without modality, which reads the file
    // (a read error is reported and does not stop what follows), then presses OK as the user
    // would. Returns false when the OK command failed; its error has been shown by then.
    bool showAndApplyAtStartup();

    // The Options menu command: a modal showing that reads the file; OK applies and writes,
    // Cancel, Esc and the close box leave everything as it was.
    int showModal();

    // The handlers. They raise PlatformError; Qt reaches them only through wrappers that show
    // the error box, so no exception crosses the event loop.
    void readSettingsOnShow();
    void applyAndSave();
    // Whether a key press may reach intervalEdit_: digits, Backspace and Enter, and the keys the
    // dialog itself acts on before a character is typed (Esc, Tab, the cursor keys).
    static bool intervalAcceptsKey(const QKeyEvent& event);

    const std::filesystem::path& settingsFile() const { return settingsFile_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setControls(const settings::SettingsRecord& record);
    void okButtonPressed();
    void buildColourControls();
    // The colour the three boxes hold, as OK would apply it; nothing while one is no number.
    std::optional<QColor> typedColour() const;
    void showTypedColour();
    void chooseColour();

    QTimer& autosaveTimer_;
    QToolBar& mainToolBar_;
    EditorColourSetter setEditorColour_;
    std::filesystem::path settingsFile_;
    bool shownBefore_ = false;
    bool lastOkCompleted_ = false;

    QGroupBox* colourGroup_ = nullptr;
    QCheckBox* flatToolBarCheck_ = nullptr;
    QCheckBox* editorColourCheck_ = nullptr;
    QLineEdit* redEdit_ = nullptr;
    QLineEdit* greenEdit_ = nullptr;
    QLineEdit* blueEdit_ = nullptr;
    QPushButton* chooseColourButton_ = nullptr;
    QLabel* colourSwatch_ = nullptr;
    QGroupBox* autosaveGroup_ = nullptr;
    QCheckBox* autosaveCheck_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QLineEdit* intervalEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace velmor
