#include "Unit2.h"

#include "FixedDialog.h"
#include "Guard.h"
#include "IntConv.h"
#include "SettingsFile.h"
#include "TimerSwitch.h"
#include "ToolBarLook.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace velmor {
namespace {

constexpr int64_t MillisecondsPerMinute = 60000;
constexpr int IntervalMaxTyped = 3;

// Typing is limited to three characters, yet a longer number read from a hand-edited file
// must still reach the box whole. QLineEdit::setMaxLength would cut such a text; a validator
// only judges what the user does, never setText.
class TypedLengthLimit final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return input.size() <= IntervalMaxTyped ? Acceptable : Invalid;
    }
};

// Every control is made the same way: a name for tests and the main window to find it, a
// fixed place in its parent, and the text it starts with.
template <typename Control>
Control* place(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QColor rgbColour(int32_t red, int32_t green, int32_t blue)
{
    // Each component is the low byte of its number: 256 gives 0, -1 gives 255.
    return QColor(red & 0xFF, green & 0xFF, blue & 0xFF);
}

// Our fonts run wider than the one the dialog was drawn for: a check box grows to show its
// whole caption, as far as its group box leaves room.
void fitCaption(QCheckBox& box)
{
    const int room = box.parentWidget()->width() - box.x() - 4;
    const int wanted = std::min(box.sizeHint().width(), room);
    if (wanted > box.width())
        box.resize(wanted, box.height());
}

bool isControlCharacterKey(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_At ||
           key == Qt::Key_BracketLeft || key == Qt::Key_Backslash || key == Qt::Key_BracketRight ||
           key == Qt::Key_AsciiCircum || key == Qt::Key_Underscore;
}

} // namespace

TOptionsForm::TOptionsForm(QTimer& timerSave, QToolBar& toolBar1,
                           EditorColourSetter setEditorColour, std::filesystem::path settingsFile,
                           QWidget* parent)
    : QDialog(parent), timerSave_(timerSave), toolBar1_(toolBar1),
      setEditorColour_(std::move(setEditorColour)), settingsFile_(std::move(settingsFile))
{
    QFont font = formFont();
    font.setPixelSize(11);
    setUpFixedDialog(*this, "OptionsForm", QStringLiteral("Настройки"), {311, 225}, font);
    buildControls();
    setControls(settings::SettingsRecord{});

    connect(Button1, &QPushButton::clicked, this, &TOptionsForm::okButtonPressed);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptionsForm::buildControls()
{
    GroupBox1 = place<QGroupBox>(this, "GroupBox1", {8, 8, 297, 97}, QStringLiteral("Общий вид"));
    gbAUTOSAVE =
        place<QGroupBox>(this, "gbAUTOSAVE", {8, 112, 185, 81}, QStringLiteral("Автосохранение"));
    Label1 = place<QLabel>(gbAUTOSAVE, "Label1", {8, 40, 121, 33},
                           QStringLiteral("Интервал времени в минутах"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made in tab order, so that Qt's focus chain is that order from the start.
    Button1 = place<QPushButton>(this, "Button1", {148, 193, 75, 25}, QStringLiteral("OK"));
    Button1->setDefault(true);
    Button2 = place<QPushButton>(this, "Button2", {228, 193, 75, 25}, QStringLiteral("Отмена"));
    CheckBox1 = place<QCheckBox>(gbAUTOSAVE, "CheckBox1", {8, 16, 169, 17},
                                 QStringLiteral("Автосохранение включено"));
    EditInterv = place<QLineEdit>(gbAUTOSAVE, "EditInterv", {120, 48, 57, 21}, QString());
    EditInterv->setValidator(new TypedLengthLimit(EditInterv));
    // Composed input would arrive as one string past the key filter.
    EditInterv->setAttribute(Qt::WA_InputMethodEnabled, false);
    EditInterv->installEventFilter(this);
    tbFlat = place<QCheckBox>(GroupBox1, "tbFlat", {8, 16, 177, 17},
                              QStringLiteral("Плоская панель инструментов"));
    // The colour boxes stand green, blue, red from left to right; the tab order visits red first.
    Edit1 = place<QLineEdit>(GroupBox1, "Edit1", {104, 64, 41, 21}, QString());
    Edit2 = place<QLineEdit>(GroupBox1, "Edit2", {8, 64, 41, 21}, QString());
    Edit3 = place<QLineEdit>(GroupBox1, "Edit3", {56, 64, 41, 21}, QString());
    CheckBox2 = place<QCheckBox>(GroupBox1, "CheckBox2", {8, 40, 177, 17},
                                 QStringLiteral("Цвет заднего фона в RGB"));

    for (QCheckBox* box : {tbFlat, CheckBox2, CheckBox1})
        fitCaption(*box);

    QWidget* const tabOrder[] = {Button1, Button2, CheckBox1, EditInterv, tbFlat,
                                 Edit1,   Edit2,   Edit3,     CheckBox2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TOptionsForm::setControls(const settings::SettingsRecord& record)
{
    EditInterv->setText(QString::fromStdString(record.intervalText));
    CheckBox1->setChecked(record.autosaveOn);
    tbFlat->setChecked(record.flatToolBar);
    CheckBox2->setChecked(record.colourOn);
    Edit1->setText(QString::number(record.red));
    Edit2->setText(QString::number(record.green));
    Edit3->setText(QString::number(record.blue));
}

bool TOptionsForm::ShowAndApplyAtStartup()
{
    show();
    lastOkCompleted_ = false;
    Button1->click();
    return lastOkCompleted_;
}

int TOptionsForm::ShowModal()
{
    return exec();
}

void TOptionsForm::FormShow()
{
    if (const auto record = settings::loadSettingsFile(settingsFile_))
        setControls(*record);
}

void TOptionsForm::Button1Click()
{
    settings::setTimerEnabled(timerSave_, CheckBox1->isChecked());
    settings::setTimerInterval(timerSave_, StrToInt(EditInterv->text()) * MillisecondsPerMinute);
    settings::setToolBarFlat(toolBar1_, tbFlat->isChecked());
    if (CheckBox2->isChecked()) {
        const int32_t blue = StrToInt(Edit3->text());
        const int32_t green = StrToInt(Edit2->text());
        const int32_t red = StrToInt(Edit1->text());
        setEditorColour_(rgbColour(red, green, blue));
    } else {
        setEditorColour_(QColor(Qt::white));
    }

    settings::SettingsRecord record;
    // The interval is written as it stands in the box; it has just been converted, so it is
    // plain ASCII.
    record.intervalText = EditInterv->text().toStdString();
    record.autosaveOn = CheckBox1->isChecked();
    record.flatToolBar = tbFlat->isChecked();
    record.colourOn = CheckBox2->isChecked();
    record.red = StrToInt(Edit1->text());
    record.green = StrToInt(Edit2->text());
    record.blue = StrToInt(Edit3->text());
    // A place that cannot be written (a read-only directory) is passed over without a word.
    settings::saveSettingsFile(settingsFile_, record);

    accept();
}

void TOptionsForm::okButtonPressed()
{
    // A modal showing has its result the moment OK is pressed, so it ends even when the
    // command fails; the dialog shown at start-up closes only when the command completes.
    const bool modal = isModal();
    if (modal)
        setResult(Accepted);
    lastOkCompleted_ = guarded(this, [this] { Button1Click(); });
    if (!lastOkCompleted_ && modal && isVisible())
        done(Accepted);
}

bool TOptionsForm::EditIntervKeyPress(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_0:
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
        return !(event.modifiers() & Qt::ControlModifier) && event.text().size() == 1 &&
               event.text().front() >= u'0' && event.text().front() <= u'9';
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    // Ctrl with a letter types a control character, which the box refuses like any other
    // character; keys that type nothing (arrows, Home, End) move the cursor as usual.
    if (event.modifiers() & Qt::ControlModifier)
        return !isControlCharacterKey(event.key());
    return event.text().isEmpty();
}

void TOptionsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!shownBefore_) {
        // Centred on the screen the first time; after that it stays where the user left it.
        shownBefore_ = true;
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    guarded(this, [this] { FormShow(); });
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditInterv && event->type() == QEvent::KeyPress &&
        !EditIntervKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velmor
