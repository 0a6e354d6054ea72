/*
 * Shows a modal About dialog whose product name changes colour while TimerCOL runs. Construction
 * goes from font and size to controls, then to signal connections, and starts the timer last, when
 * everything a tick touches exists. TimerCOLTimer and FormCreate share aboutColourStep_, which
 * holds the colour for the coming tick and not the one on screen. OKButtonClick ends the loop
 * entered by ShowModal and stops the timer, which SetTimerCOLEnabled can start again.
 */
#include "Unit1.h"

#include "FixedDialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <array>

namespace velmor {
namespace {

// The standard named colours red, green, silver, black, teal and yellow, in cycle order.
constexpr std::array<QRgb, 6> ProductNameColours = {
    qRgb(255, 0, 0), qRgb(0, 128, 0),   qRgb(192, 192, 192),
    qRgb(0, 0, 0),   qRgb(0, 128, 128), qRgb(255, 255, 0),
};
constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr int IconSide = 49;

void setTextColour(QLabel& label, QRgb colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label.setPalette(palette);
}

// No layout manages these labels, so each one is placed by hand, relative to its parent, and sized
// to its text. The parent owns the label and deletes it.
QLabel* label(QWidget* parent, const char* name, const QPoint& at, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// The icon fills its square as far as its proportions allow, even when the largest picture
// the icon holds is smaller than the square.
QPixmap iconPicture(const QIcon& icon)
{
    // The picture is taken at its largest size up to 256 pixels and scaled once, with smoothing,
    // to fit the 49-pixel square; the null pixmap returned for an empty size leaves Icon blank.
    const QSize largest = icon.actualSize(QSize(256, 256));
    if (largest.isEmpty())
        return {};
    return icon.pixmap(largest).scaled(IconSide, IconSide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
}

} // namespace

TAboutBox::TAboutBox(const QIcon& icon, QWidget* parent) : QDialog(parent)
{
    QFont font = formFont();
    font.setPointSize(8);
    setUpFixedDialog(*this, "AboutBox", QStringLiteral("О программе..."), {298, 213}, font);
    buildControls(icon.isNull() ? QApplication::windowIcon() : icon);

    TimerCOL = new QTimer(this);
    TimerCOL->setObjectName(QStringLiteral("TimerCOL"));
    TimerCOL->setInterval(1000);
    connect(TimerCOL, &QTimer::timeout, this, &TAboutBox::TimerCOLTimer);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // The step is reset before the timer starts, so the first tick, one second later, turns the
    // name from teal to red, the entry at index 0.
    FormCreate();
    TimerCOL->start();
}

void TAboutBox::buildControls(const QIcon& icon)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner bevel: the etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Icon = new QLabel(Panel1);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setGeometry(16, 24, IconSide, IconSide);
    Icon->setAlignment(Qt::AlignCenter);
    Icon->setPixmap(iconPicture(icon));

    QFont nameFont = font();
    nameFont.setPointSize(12);
    nameFont.setBold(true);
    nameFont.setUnderline(true);
    ProductName = label(Panel1, "ProductName", {88, 16}, QStringLiteral("Zelta Velmor"));
    ProductName->setFont(nameFont);
    // The second measuring is needed because the font has grown to 12 points bold since label()
    // fitted the text.
    ProductName->adjustSize();
    setTextColour(*ProductName, Teal);

    Version = label(Panel1, "Version", {120, 40}, QStringLiteral("Версия 1.0"));
    Copyright = label(Panel1, "Copyright", {8, 80}, QStringLiteral("Автор: команда Velmor"));
    Comments = label(Panel1, "Comments", {8, 104},
                     QStringLiteral("Редактор для тех, кто пишет кириллицей и латиницей: "
                                    "исправляет текст, набранный не в той раскладке, "
                                    "транслитерирует его, меняет регистр и кодировку."));
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Comments->setFixedSize(257, 52);

    // The button belongs to the dialog and not to Panel1, so its position counts from the dialog's
    // corner: y 180 lies below the panel, which covers y 8 to 168.
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    // As the default button it also answers to Enter.
    OKButton->setDefault(true);
}

void TAboutBox::FormCreate()
{
    aboutColourStep_ = 0;
}

void TAboutBox::TimerCOLTimer()
{
    setTextColour(*ProductName, ProductNameColours[static_cast<std::size_t>(aboutColourStep_)]);
    // The colour is used first and the step moved afterwards: at step 5 the name turns yellow and
    // the step goes back to 0.
    aboutColourStep_ = aboutColourStep_ >= 5 ? 0 : aboutColourStep_ + 1;
}

void TAboutBox::OKButtonClick()
{
    accept();
    // Only this handler stops the timer on closing; a dialog dismissed with Esc goes through
    // reject() and leaves it running.
    TimerCOL->stop();
}

int TAboutBox::ShowModal()
{
    return exec();
}

void TAboutBox::SetTimerCOLEnabled(bool enabled)
{
    if (!enabled)
        TimerCOL->stop();
    else if (!TimerCOL->isActive())
        TimerCOL->start();
}

bool TAboutBox::TimerCOLEnabled() const
{
    return TimerCOL->isActive();
}

// Places the box in the middle of its screen's available area, which leaves out panels and task
// bars, whenever the program shows it. Events sent by the window system are passed to QDialog and
// otherwise ignored, so a box the user has moved stays put.
void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace velmor
