/*
 * Drives the options dialog without a main window: the fixture supplies a timer, a tool bar and a
 * callback that records the colours it is given, with the settings file in a temporary directory.
 * A showing loads the file into the controls, OK applies the controls to those parts and then
 * writes the file, and Cancel does neither. Tests therefore write the file before the showing and
 * fill in controls after it. The start-up path does load, apply and write in one call. A table of
 * bad inputs is run through both a plain and a modal showing to check how far OK gets before it
 * stops.
 */
#include "OptionsDialog.h"
#include "QtPrinters.h"
#include "ScriptedDialogs.h"
#include "SettingsFileBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace velmor {
namespace {

// One setting per line: interval in minutes, autosave 1 or 0, PF or PNF for a flat tool bar or
// not, RGB TRUE or FALSE for an own editor colour, then red, green and blue. With RGB FALSE the
// three numbers are kept in the file but the editor turns white.
const QByteArray DefaultLines = "5\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n";

// The main window's side, as the dialog sees it: the autosave timer running with its
// creation interval, a tool bar whose buttons Qt makes flat, and the editor colour it sets.
class OptionsFormTest : public testing::Test
{
protected:
    OptionsFormTest()
    {
        // One minute differs from the default five, so a test can tell a timer the dialog left
        // alone from one it set. The timer is also running, so an inactive one means that the
        // dialog stopped it.
        autosaveTimer.setInterval(60000);
        autosaveTimer.start();
        // Each action gives the bar a tool button, which toolBarFlat then looks at.
        toolBar.addAction(QStringLiteral("a"));
        toolBar.addAction(QStringLiteral("b"));
        makeForm(QDir(dir.path()).filePath(QStringLiteral("settings.stg")).toStdString());
    }

    // Can be called again to replace the dialog with one that uses another file. The callback
    // appends each colour, so the vector's size also tells how often the editor was set.
    void makeForm(const std::filesystem::path& file)
    {
        form = std::make_unique<OptionsDialog>(
            autosaveTimer, toolBar, [this](const QColor& c) { editorColours.push_back(c); }, file);
    }

    // Finds a control by object name and type. A missing one is recorded as a failure and null is
    // returned, so a caller that wants to stop there has to check for it.
    template <typename Control> Control* control(const char* name)
    {
        auto* found = form->findChild<Control*>(QLatin1String(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }

    void writeFile(const QByteArray& content) { test::writeSettingsFile(*form, content); }
    std::optional<QByteArray> fileContents() const { return test::settingsFileContents(*form); }

    // True only if no button is raised, so a single raised one makes it false; Qt's overflow
    // button is left out of the count.
    bool toolBarFlat() const
    {
        for (const QToolButton* b : toolBar.findChildren<QToolButton*>()) {
            if (b->objectName() != QLatin1String("qt_toolbar_ext_button") && !b->autoRaise())
                return false;
        }
        return true;
    }

    // A modal showing from the menu; `whileShown` runs inside it and must end it.
    int runModal(const std::function<void()>& whileShown)
    {
        // Set before showModal, which blocks until the dialog closes; the zero timer fires inside
        // its event loop.
        QTimer::singleShot(0, form.get(), whileShown);
        // Closes a dialog that `whileShown` left open, so the test fails after five seconds
        // instead of hanging.
        QTimer::singleShot(5000, form.get(), [this] {
            ADD_FAILURE() << "the modal showing did not end";
            form->reject();
        });
        return form->showModal();
    }

    // `form` stands last so that it is destroyed first: it was given the timer and the tool bar,
    // and its callback writes to editorColours.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QTimer autosaveTimer;
    QToolBar toolBar;
    std::vector<QColor> editorColours;
    std::unique_ptr<OptionsDialog> form;
};

// A missing file isn't an error. The defaults are applied, which raises the buttons that Qt had
// made flat and sets the colour once, and a file with them is created.
TEST_F(OptionsFormTest, FirstStartWithoutFileAppliesAndWritesTheDefaults)
{
    ASSERT_TRUE(form->showAndApplyAtStartup());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(autosaveTimer.isActive());
    EXPECT_EQ(autosaveTimer.interval(), 5 * 60000);
    EXPECT_FALSE(toolBarFlat());
    ASSERT_EQ(editorColours.size(), 1u);
    EXPECT_EQ(editorColours[0], QColor(Qt::white));
    EXPECT_EQ(fileContents(), DefaultLines);
}

TEST_F(OptionsFormTest, StartUpAppliesTheFile)
{
    writeFile("10\r\n0\r\nPF\r\nRGB TRUE\r\n255\r\n0\r\n0\r\n");
    ASSERT_TRUE(form->showAndApplyAtStartup());
    // Autosave off stops the timer, yet its interval is still set, to 10 * 60000 ms.
    EXPECT_FALSE(autosaveTimer.isActive());
    EXPECT_EQ(autosaveTimer.interval(), 10 * 60000);
    EXPECT_TRUE(toolBarFlat());
    ASSERT_EQ(editorColours.size(), 1u);
    EXPECT_EQ(editorColours[0], QColor(255, 0, 0));
    EXPECT_EQ(fileContents(), "10\r\n0\r\nPF\r\nRGB TRUE\r\n255\r\n0\r\n0\r\n");
}

// An empty file isn't treated like a missing one: its absent lines count as 0 and as switched off,
// so zeros are written back instead of the defaults, and no 5-minute timer runs.
TEST_F(OptionsFormTest, EmptyFileSwitchesAutosaveOffAndIsWrittenBack)
{
    writeFile("");
    ASSERT_TRUE(form->showAndApplyAtStartup());
    EXPECT_FALSE(autosaveTimer.isActive());
    EXPECT_EQ(fileContents(), "0\r\n0\r\nPNF\r\nRGB FALSE\r\n0\r\n0\r\n0\r\n");
}

// The fault is in the fifth line, after the flags were read. RGB TRUE is dropped along with the
// rest, and the file ends up with the default lines, while the .bad copy keeps the old bytes
// unchanged.
TEST_F(OptionsFormTest, BadFileIsReportedAndReplacedWithTheControlValues)
{
    writeFile("5\r\n1\r\nPNF\r\nRGB TRUE\r\nred\r\n3\r\n6\r\n");
    ASSERT_TRUE(form->showAndApplyAtStartup());
    // The message as ever, and where the bad file was kept before the defaults replaced it.
    const QString kept = test::settingsFilePath(*form) + QStringLiteral(".bad");
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("Invalid numeric input.\nФайл настроек сохранён как ") +
                          kept +
                          QStringLiteral(", прежде чем его заменят настройки по умолчанию.")});
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), QByteArray("5\r\n1\r\nPNF\r\nRGB TRUE\r\nred\r\n3\r\n6\r\n"));
    EXPECT_EQ(fileContents(), DefaultLines);
}

// The three-character limit of the box applies to typing, not to values loaded from the file, so
// all four digits arrive and give 60,000,000 ms.
TEST_F(OptionsFormTest, ALongerIntervalFromTheFileReachesTheTimerWhole)
{
    writeFile("1000\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n");
    ASSERT_TRUE(form->showAndApplyAtStartup());
    EXPECT_EQ(edit("intervalEdit")->text(), QStringLiteral("1000"));
    EXPECT_EQ(autosaveTimer.interval(), 1000 * 60000);
}

// The editor gets number & 255: $FF is 255, 256 becomes 0 and -1 becomes 255. The file keeps the
// whole numbers, so 256 and -1 are written as they are; only the notation changes, from $FF to 255
// and without the leading space.
TEST_F(OptionsFormTest, ColourNumbersTakeTheirLowByteAndAreWrittenInDecimal)
{
    form->show();
    check("editorColourCheck")->setChecked(true);
    edit("redEdit")->setText(QStringLiteral("$FF"));
    edit("greenEdit")->setText(QStringLiteral("256"));
    edit("blueEdit")->setText(QStringLiteral(" -1"));
    edit("intervalEdit")->setText(QStringLiteral("999"));
    button("okButton")->click();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    ASSERT_EQ(editorColours.size(), 1u);
    EXPECT_EQ(editorColours[0], QColor(255, 0, 255));
    EXPECT_EQ(autosaveTimer.interval(), 59940000);
    EXPECT_EQ(fileContents(), "999\r\n1\r\nPNF\r\nRGB TRUE\r\n255\r\n256\r\n-1\r\n");
}

// A QTimer with interval 0 would fire whenever the event loop is idle, so zero has to stop the
// timer although the check box stays ticked.
TEST_F(OptionsFormTest, IntervalZeroLeavesAutosaveIdle)
{
    form->show();
    edit("intervalEdit")->setText(QStringLiteral("0"));
    button("okButton")->click();
    EXPECT_TRUE(check("autosaveCheck")->isChecked());
    EXPECT_FALSE(autosaveTimer.isActive());
}

TEST_F(OptionsFormTest, EveryShowingReadsTheFile)
{
    writeFile("7\r\n1\r\nPNF\r\nRGB FALSE\r\n7\r\n3\r\n6\r\n");
    form->show();
    EXPECT_EQ(edit("intervalEdit")->text(), QStringLiteral("7"));
    form->hide();
    // The values pass through number conversion: 05 is shown as 5, and a 2 in the autosave line
    // doesn't count as on.
    writeFile("05\r\n2\r\nPF\r\nRGB TRUE\r\n1\r\n2\r\n3\r\n");
    form->show();
    EXPECT_EQ(edit("intervalEdit")->text(), QStringLiteral("5"));
    EXPECT_FALSE(check("autosaveCheck")->isChecked());
    EXPECT_TRUE(check("flatToolBarCheck")->isChecked());
    EXPECT_TRUE(check("editorColourCheck")->isChecked());
    EXPECT_EQ(edit("redEdit")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("greenEdit")->text(), QStringLiteral("2"));
    EXPECT_EQ(edit("blueEdit")->text(), QStringLiteral("3"));
}

TEST_F(OptionsFormTest, UnwritablePlaceSkipsTheWriteSilently)
{
    // An ordinary file stands where the settings directory should be, so settings.stg can be
    // neither read nor created. The defaults still reach the timer, and no error box appears.
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    makeForm(std::filesystem::path(blocker.fileName().toStdString()) / "settings.stg");
    EXPECT_TRUE(form->showAndApplyAtStartup());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(autosaveTimer.interval(), 5 * 60000);
}

// One failing press of OK: what is entered in the controls, the error box expected, and how much
// of the window had been updated when the conversion failed.
struct OkFailure
{
    // Becomes part of the test's name, so GoogleTest requires it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    bool autosave;
    const char* interval;
    bool colourOn;
    const char* red;
    const char* green;
    const char* blue;
    const char* error;
    int intervalAfter;       // ms
    bool toolBarApplied;     // the request is "not flat", Qt's buttons start flat
    bool whiteColourApplied; // otherwise the colour is left alone
};

// OptionsFormTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OkFailurePaths : public OptionsFormTest, public testing::WithParamInterface<OkFailure>
{
protected:
    // Call this once the dialog is shown, since a showing reloads the controls and would overwrite
    // these values.
    void enter(const OkFailure& c)
    {
        check("autosaveCheck")->setChecked(c.autosave);
        edit("intervalEdit")->setText(QString::fromUtf8(c.interval));
        check("editorColourCheck")->setChecked(c.colourOn);
        edit("redEdit")->setText(QString::fromUtf8(c.red));
        edit("greenEdit")->setText(QString::fromUtf8(c.green));
        edit("blueEdit")->setText(QString::fromUtf8(c.blue));
    }
    void expectPartlyApplied(const OkFailure& c)
    {
        EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(c.error)});
        // The autosave switch takes effect even when the interval can't be converted: the timer
        // ran before, and with autosave off it has to be stopped.
        EXPECT_EQ(autosaveTimer.isActive(), c.autosave);
        EXPECT_EQ(autosaveTimer.interval(), c.intervalAfter);
        EXPECT_EQ(toolBarFlat(), !c.toolBarApplied);
        if (c.whiteColourApplied)
            EXPECT_EQ(editorColours, std::vector<QColor>{QColor(Qt::white)});
        else
            EXPECT_TRUE(editorColours.empty());
        // These tests start without a file, and a failed OK must not create one.
        EXPECT_EQ(fileContents(), std::nullopt);
    }
};

TEST_P(OkFailurePaths, StopAtTheFailingBoxAndWriteNothing)
{
    form->show();
    enter(GetParam());
    button("okButton")->click();
    expectPartlyApplied(GetParam());
    // Shown at start-up, the dialog is closed only by a command that completed.
    EXPECT_TRUE(form->isVisible());
}

// Unlike the plain showing, a modal one closes with Accepted after the error, although only part
// of the settings was applied and nothing was written.
TEST_P(OkFailurePaths, InAModalShowingTheDialogClosesAfterTheErrorBox)
{
    const int result = runModal([this] {
        enter(GetParam());
        button("okButton")->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(form->isVisible());
    expectPartlyApplied(GetParam());
}

// An empty interval stops OK before the timer's interval and the tool bar, so 60000 stays. In the
// other two cases 2 minutes becomes 120000 ms. With blue 9, green x and red y, blue converts, x is
// reported and y is never reached, so no colour is set. With the colour off, white is set first,
// then zz in red is reported before ww in blue.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OkFailurePaths,
    testing::Values(
        OkFailure{"EmptyInterval", false, "", true, "1", "2", "3", "\"\" — неверное целое число.",
                  60000, false, false},
        // With the colour on, the boxes are converted blue, green, red.
        OkFailure{"ColourOnGreenBeforeRed", true, "2", true, "y", "x", "9",
                  "\"x\" — неверное целое число.", 120000, true, false},
        // With the colour off, the window is fully updated, then red, green, blue are read.
        OkFailure{"ColourOffRedBeforeBlue", true, "2", false, "zz", "1", "ww",
                  "\"zz\" — неверное целое число.", 120000, true, true}),
    [](const testing::TestParamInfo<OkFailure>& info) { return info.param.name; });

TEST_F(OptionsFormTest, CancelChangesNothingAndTheNextShowingRereadsTheFile)
{
    writeFile(DefaultLines);
    const int result = runModal([this] {
        edit("intervalEdit")->setText(QStringLiteral("9"));
        check("autosaveCheck")->setChecked(false);
        check("editorColourCheck")->setChecked(true);
        button("cancelButton")->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(autosaveTimer.isActive());
    // Still the fixture's one minute and not the file's five: loading the file into the controls
    // doesn't touch the timer.
    EXPECT_EQ(autosaveTimer.interval(), 60000);
    EXPECT_TRUE(editorColours.empty());
    EXPECT_EQ(fileContents(), DefaultLines);
    // Cancelled values stay in the controls until the next showing reads the file.
    EXPECT_EQ(edit("intervalEdit")->text(), QStringLiteral("9"));

    // The second showing replaces the 9 and the cleared check box with the file's values, then
    // ends with Escape, which has to act like Cancel.
    runModal([this] {
        EXPECT_EQ(edit("intervalEdit")->text(), QStringLiteral("5"));
        EXPECT_TRUE(check("autosaveCheck")->isChecked());
        QTest::keyClick(edit("intervalEdit"), Qt::Key_Escape);
    });
    EXPECT_TRUE(editorColours.empty());
}

// OK is the default button, so Return in the line edit presses it, and the defaults are applied
// and written.
TEST_F(OptionsFormTest, EnterInTheIntervalBoxPressesOk)
{
    form->show();
    QTest::keyClick(edit("intervalEdit"), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fileContents(), DefaultLines);
}

// Each case starts from a given text, sends keys and compares what is left. Letters, signs, spaces
// and a fourth digit are dropped while the digits around them still go in, so "1a2 +b3" ends as
// 123.
TEST_F(OptionsFormTest, IntervalBoxTakesOnlyDigitsBackspaceAndThreeCharacters)
{
    // Gives Ctrl+V something made of digits to paste. The paste case expects the box to keep its
    // 5, so the shortcut itself has to be refused, not just the characters.
    QApplication::clipboard()->setText(QStringLiteral("77"));
    const struct
    {
        const char* start;
        std::function<void(QWidget*)> keys;
        const char* expected;
    } cases[] = {
        {"", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("1a2 +b3")); }, "123"},
        {"", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("12345")); }, "123"},
        {"",
         [](QWidget* w) {
             QTest::keyClicks(w, QStringLiteral("5$\t"));
             // The Cyrillic letter is sent as a key event of its own, with 0x42F, the code point
             // of capital Я, as key code and the small letter as text.
             QTest::sendKeyEvent(QTest::Click, w, Qt::Key(0x42F), QStringLiteral("я"),
                                 Qt::NoModifier);
         },
         "5"},
        {"56", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }, "5"},
        {"5", [](QWidget* w) { QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); }, "5"},
        {"56",
         [](QWidget* w) {
             // Home moves the cursor before the 5, so Delete removes it and leaves 6; both editing
             // keys have to get past the digit filter.
             QTest::keyClick(w, Qt::Key_Home);
             QTest::keyClick(w, Qt::Key_Delete);
         },
         "6"},
    };
    form->show();
    QLineEdit* box = edit("intervalEdit");
    for (const auto& c : cases) {
        // Set from code, which isn't subject to the key filter, so each case starts from its own
        // text whatever the last one left.
        box->setText(QString::fromUtf8(c.start));
        box->setFocus();
        c.keys(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.expected)) << "from \"" << c.start << '"';
    }
}

TEST_F(OptionsFormTest, LayoutTextsAndTabOrder)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Настройки"));
    EXPECT_EQ(form->size(), QSize(311, 225));
    EXPECT_EQ(control<QGroupBox>("colourGroup")->title(), QStringLiteral("Общий вид"));
    EXPECT_EQ(control<QGroupBox>("autosaveGroup")->title(), QStringLiteral("Автосохранение"));
    EXPECT_EQ(check("flatToolBarCheck")->text(), QStringLiteral("Плоская панель инструментов"));
    EXPECT_EQ(check("editorColourCheck")->text(), QStringLiteral("Цвет заднего фона в RGB"));
    EXPECT_EQ(check("autosaveCheck")->text(), QStringLiteral("Автосохранение включено"));
    EXPECT_EQ(control<QLabel>("intervalLabel")->text(),
              QStringLiteral("Интервал времени в минутах"));
    EXPECT_EQ(button("okButton")->text(), QStringLiteral("OK"));
    EXPECT_EQ(button("cancelButton")->text(), QStringLiteral("Отмена"));
    EXPECT_TRUE(button("okButton")->isDefault());

    QStringList order;
    QWidget* w = button("okButton");
    // The focus chain is a ring, so the walk that starts at the OK button ends when it comes round
    // to it again. Widgets that Tab doesn't reach, such as the labels, are left out.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != button("okButton"));
    EXPECT_EQ(order, (QStringList{"okButton", "cancelButton", "autosaveCheck", "intervalEdit",
                                  "flatToolBarCheck", "redEdit", "greenEdit", "blueEdit",
                                  "chooseColourButton", "editorColourCheck"}));
}

TEST_F(OptionsFormTest, EachColourBoxHasItsLetterAndAName)
{
    const struct
    {
        const char* edit;
        const char* label;
        const char* letter;
        const char* name;
    } boxes[] = {
        {"redEdit", "redLabel", "К", "Красный"},
        {"greenEdit", "greenLabel", "З", "Зелёный"},
        {"blueEdit", "blueLabel", "С", "Синий"},
    };
    for (const auto& box : boxes) {
        QLabel* label = control<QLabel>(box.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(box.letter));
        // The buddy link ties each letter to its edit box, and the accessible name spells out the
        // colour that the single letter only hints at.
        EXPECT_EQ(label->buddy(), edit(box.edit));
        // Side by side, the letter just left of its box.
        EXPECT_EQ(label->geometry().right() + 3, edit(box.edit)->x()) << box.edit;
        EXPECT_EQ(edit(box.edit)->accessibleName(), QString::fromUtf8(box.name));
    }
}

TEST_F(OptionsFormTest, ChooseTakesTheColourDialogsAnswerIntoTheBoxesAndTheSwatch)
{
    edit("redEdit")->setText(QStringLiteral("1"));
    edit("greenEdit")->setText(QStringLiteral("2"));
    // 259 is one over 258 and its low byte is 3, so the swatch shows (1, 2, 3) while the box keeps
    // the number as entered.
    edit("blueEdit")->setText(QStringLiteral("259"));
    check("editorColourCheck")->setChecked(false);
    QLabel* swatch = control<QLabel>("colourSwatch");
    ASSERT_NE(swatch, nullptr);
    EXPECT_TRUE(swatch->autoFillBackground());
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(1, 2, 3));

    // Cancelled: nothing changes.
    dialogs.colours.push_back(std::nullopt);
    // The scripted answer has to be queued before the click, because the colour dialog is answered
    // during it.
    button("chooseColourButton")->click();
    EXPECT_EQ(edit("blueEdit")->text(), QStringLiteral("259"));
    EXPECT_FALSE(check("editorColourCheck")->isChecked());

    dialogs.colours.push_back(QColor(10, 200, 30));
    button("chooseColourButton")->click();
    // Both openings began with the colour of the swatch, low bytes included, since the cancelled
    // one had changed nothing.
    EXPECT_EQ(dialogs.colourDialogInitial, (std::vector<QColor>{QColor(1, 2, 3), QColor(1, 2, 3)}));
    EXPECT_EQ(edit("redEdit")->text(), QStringLiteral("10"));
    EXPECT_EQ(edit("greenEdit")->text(), QStringLiteral("200"));
    EXPECT_EQ(edit("blueEdit")->text(), QStringLiteral("30"));
    // Picking a colour also ticks the check box that had been cleared above, so the choice takes
    // effect on OK.
    EXPECT_TRUE(check("editorColourCheck")->isChecked());
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(10, 200, 30));

    // A box that holds no number leaves the swatch empty rather than showing a guess.
    edit("greenEdit")->setText(QStringLiteral("x"));
    // With the automatic fill off, the palette's colour is no longer painted, so the swatch
    // doesn't go on showing the last valid one.
    EXPECT_FALSE(swatch->autoFillBackground());
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
}

} // namespace
} // namespace velmor
