#include "OptionsDialog.h"

#include "Dialogs.h"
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

OptionsDialog::OptionsDialog(QTimer& autosaveTimer, QToolBar& mainToolBar,
                             EditorColourSetter setEditorColour, std::filesystem::path settingsFile,
                             QWidget* parent)
    : QDialog(parent), autosaveTimer_(autosaveTimer), mainToolBar_(mainToolBar),
      setEditorColour_(std::move(setEditorColour)), settingsFile_(std::move(settingsFile))
{
    QFont font = formFont();
    font.setPixelSize(11);
    setUpFixedDialog(*this, "optionsDialog", QStringLiteral("Настройки"), {311, 225}, font);
    buildControls();
    setControls(settings::SettingsRecord{});

    connect(okButton_, &QPushButton::clicked, this, &OptionsDialog::okButtonPressed);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void OptionsDialog::buildControls()
{
    colourGroup_ =
        place<QGroupBox>(this, "colourGroup", {8, 8, 297, 97}, QStringLiteral("Общий вид"));
    autosaveGroup_ = place<QGroupBox>(this, "autosaveGroup", {8, 112, 185, 81},
                                      QStringLiteral("Автосохранение"));
    intervalLabel_ = place<QLabel>(autosaveGroup_, "intervalLabel", {8, 40, 121, 33},
                                   QStringLiteral("Интервал времени в минутах"));
    intervalLabel_->setWordWrap(true);
    intervalLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made in tab order, so that Qt's focus chain is that order from the start.
    okButton_ = place<QPushButton>(this, "okButton", {148, 193, 75, 25}, QStringLiteral("OK"));
    okButton_->setDefault(true);
    cancelButton_ =
        place<QPushButton>(this, "cancelButton", {228, 193, 75, 25}, QStringLiteral("Отмена"));
    autosaveCheck_ = place<QCheckBox>(autosaveGroup_, "autosaveCheck", {8, 16, 169, 17},
                                      QStringLiteral("Автосохранение включено"));
    intervalEdit_ = place<QLineEdit>(autosaveGroup_, "intervalEdit", {120, 48, 57, 21}, QString());
    intervalEdit_->setValidator(new TypedLengthLimit(intervalEdit_));
    // Composed input would arrive as one string past the key filter.
    intervalEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    intervalEdit_->installEventFilter(this);
    flatToolBarCheck_ = place<QCheckBox>(colourGroup_, "flatToolBarCheck", {8, 16, 177, 17},
                                         QStringLiteral("Плоская панель инструментов"));
    buildColourControls();
    editorColourCheck_ = place<QCheckBox>(colourGroup_, "editorColourCheck", {8, 40, 177, 17},
                                          QStringLiteral("Цвет заднего фона в RGB"));

    for (QCheckBox* box : {flatToolBarCheck_, editorColourCheck_, autosaveCheck_})
        fitCaption(*box);

    QWidget* const tabOrder[] = {
        okButton_, cancelButton_, autosaveCheck_, intervalEdit_,       flatToolBarCheck_,
        redEdit_,  greenEdit_,    blueEdit_,      chooseColourButton_, editorColourCheck_};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void OptionsDialog::buildColourControls()
{
    // The colour boxes stand green, blue, red from left to right; the tab order visits red
    // first. Each has a letter beside it, so that the order need not be guessed.
    struct Component
    {
        QLineEdit*& edit;
        const char* editName;
        const char* labelName;
        const char* letter;
        const char* name;
        int x;
    };
    const Component components[] = {
        {redEdit_, "redEdit", "redLabel", "К", "Красный", 136},
        {greenEdit_, "greenEdit", "greenLabel", "З", "Зелёный", 20},
        {blueEdit_, "blueEdit", "blueLabel", "С", "Синий", 78},
    };
    for (const Component& c : components) {
        c.edit = place<QLineEdit>(colourGroup_, c.editName, {c.x, 64, 41, 21}, QString());
        c.edit->setAccessibleName(QString::fromUtf8(c.name));
        c.edit->setToolTip(QString::fromUtf8(c.name));
        auto* label = place<QLabel>(colourGroup_, c.labelName, {c.x - 12, 64, 10, 21},
                                    QString::fromUtf8(c.letter));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(c.edit);
        connect(c.edit, &QLineEdit::textChanged, this, &OptionsDialog::showTypedColour);
    }
    chooseColourButton_ = place<QPushButton>(colourGroup_, "chooseColourButton", {184, 63, 75, 23},
                                             QStringLiteral("Выбрать..."));
    connect(chooseColourButton_, &QPushButton::clicked, this, &OptionsDialog::chooseColour);
    colourSwatch_ = place<QLabel>(colourGroup_, "colourSwatch", {264, 64, 23, 21}, QString());
    colourSwatch_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    colourSwatch_->setAccessibleName(QStringLiteral("Образец цвета"));
}

std::optional<QColor> OptionsDialog::typedColour() const
{
    const auto red = parseInt(redEdit_->text().toStdString());
    const auto green = parseInt(greenEdit_->text().toStdString());
    const auto blue = parseInt(blueEdit_->text().toStdString());
    if (!red || !green || !blue)
        return std::nullopt;
    return rgbColour(*red, *green, *blue);
}

void OptionsDialog::showTypedColour()
{
    const std::optional<QColor> colour = typedColour();
    colourSwatch_->setAutoFillBackground(colour.has_value());
    if (colour) {
        QPalette palette = colourSwatch_->palette();
        palette.setColor(QPalette::Window, *colour);
        colourSwatch_->setPalette(palette);
    }
}

void OptionsDialog::chooseColour()
{
    const auto chosen = dialogs().colour(this, typedColour().value_or(QColor(Qt::white)));
    if (!chosen)
        return;
    redEdit_->setText(QString::number(chosen->red()));
    greenEdit_->setText(QString::number(chosen->green()));
    blueEdit_->setText(QString::number(chosen->blue()));
    // A colour chosen is a colour meant to be used.
    editorColourCheck_->setChecked(true);
}

void OptionsDialog::setControls(const settings::SettingsRecord& record)
{
    intervalEdit_->setText(QString::fromStdString(record.intervalText));
    autosaveCheck_->setChecked(record.autosaveOn);
    flatToolBarCheck_->setChecked(record.flatToolBar);
    editorColourCheck_->setChecked(record.colourOn);
    redEdit_->setText(QString::number(record.red));
    greenEdit_->setText(QString::number(record.green));
    blueEdit_->setText(QString::number(record.blue));
}

bool OptionsDialog::showAndApplyAtStartup()
{
    show();
    lastOkCompleted_ = false;
    okButton_->click();
    return lastOkCompleted_;
}

int OptionsDialog::showModal()
{
    return exec();
}

void OptionsDialog::readSettingsOnShow()
{
    if (const auto record = settings::loadSettingsFile(settingsFile_))
        setControls(*record);
}

void OptionsDialog::applyAndSave()
{
    settings::setTimerEnabled(autosaveTimer_, autosaveCheck_->isChecked());
    settings::setTimerInterval(autosaveTimer_,
                               StrToInt(intervalEdit_->text()) * MillisecondsPerMinute);
    settings::setToolBarFlat(mainToolBar_, flatToolBarCheck_->isChecked());
    if (editorColourCheck_->isChecked()) {
        const int32_t blue = StrToInt(blueEdit_->text());
        const int32_t green = StrToInt(greenEdit_->text());
        const int32_t red = StrToInt(redEdit_->text());
        setEditorColour_(rgbColour(red, green, blue));
    } else {
        setEditorColour_(QColor(Qt::white));
    }

    settings::SettingsRecord record;
    // The interval is written as it stands in the box; it has just been converted, so it is
    // plain ASCII.
    record.intervalText = intervalEdit_->text().toStdString();
    record.autosaveOn = autosaveCheck_->isChecked();
    record.flatToolBar = flatToolBarCheck_->isChecked();
    record.colourOn = editorColourCheck_->isChecked();
    record.red = StrToInt(redEdit_->text());
    record.green = StrToInt(greenEdit_->text());
    record.blue = StrToInt(blueEdit_->text());
    // A place that cannot be written (a read-only directory) is passed over without a word.
    settings::saveSettingsFile(settingsFile_, record);

    accept();
}

void OptionsDialog::okButtonPressed()
{
    // A modal showing has its result the moment OK is pressed, so it ends even when the
    // command fails; the dialog shown at start-up closes only when the command completes.
    const bool modal = isModal();
    if (modal)
        setResult(Accepted);
    lastOkCompleted_ = guarded(this, [this] { applyAndSave(); });
    if (!lastOkCompleted_ && modal && isVisible())
        done(Accepted);
}

bool OptionsDialog::intervalAcceptsKey(const QKeyEvent& event)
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

void OptionsDialog::showEvent(QShowEvent* event)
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
    guarded(this, [this] { readSettingsOnShow(); });
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == intervalEdit_ && event->type() == QEvent::KeyPress &&
        !intervalAcceptsKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace velmor
