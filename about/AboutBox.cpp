/*
 * Builds a fixed-size About dialog from hand-placed controls and recolours its product name on
 * each timer tick. The constructor creates the controls before it connects anything, because the
 * tick handler writes to the name label and the OK button must exist to be connected. Each tick
 * paints the colour at the shared step and then moves the step on. OK ends the modal loop that
 * showModal entered and stops the timer, and each showing that the program starts centres the box
 * again.
 */
#include "AboutBox.h"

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

// Works on a copy of the label's palette and sets it back, so the other colour roles stay as they
// were. This form of setColor covers the active, inactive and disabled groups alike, so the name
// keeps its colour when the box loses focus.
void setTextColour(QLabel& label, QRgb colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label.setPalette(palette);
}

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
    // Asking for up to 256 by 256 finds the largest picture the icon offers within that limit: a
    // 32 by 32 one is then enlarged to 49 by 49. An icon without pictures gives an empty size and
    // leaves the label blank.
    const QSize largest = icon.actualSize(QSize(256, 256));
    if (largest.isEmpty())
        return {};
    return icon.pixmap(largest).scaled(IconSide, IconSide, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
}

} // namespace

AboutBox::AboutBox(const QIcon& icon, QWidget* parent) : QDialog(parent)
{
    QFont font = formFont();
    font.setPointSize(8);
    // This comes before buildControls, which derives the bold name font from the dialog's own
    // font().
    setUpFixedDialog(*this, "aboutBox", QStringLiteral("О программе..."), {298, 213}, font);
    buildControls(icon.isNull() ? QApplication::windowIcon() : icon);

    colourTimer_ = new QTimer(this);
    colourTimer_->setObjectName(QStringLiteral("colourTimer"));
    colourTimer_->setInterval(1000);
    connect(colourTimer_, &QTimer::timeout, this, &AboutBox::nextColour);
    connect(okButton_, &QPushButton::clicked, this, &AboutBox::closeBox);

    resetColourCycle();
    colourTimer_->start();
}

void AboutBox::buildControls(const QIcon& icon)
{
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setGeometry(8, 8, 281, 161);
    // A lowered outer and a raised inner bevel: the etched frame.
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    iconLabel_ = new QLabel(panel_);
    iconLabel_->setObjectName(QStringLiteral("iconLabel"));
    iconLabel_->setGeometry(16, 24, IconSide, IconSide);
    iconLabel_->setAlignment(Qt::AlignCenter);
    iconLabel_->setPixmap(iconPicture(icon));

    QFont nameFont = font();
    nameFont.setPointSize(12);
    nameFont.setBold(true);
    nameFont.setUnderline(true);
    productNameLabel_ = label(panel_, "productNameLabel", {88, 16}, QStringLiteral("Zelta Velmor"));
    // label() has already sized the text in the ordinary font, so it is measured again after the
    // larger bold font is set; otherwise the name would be cut off.
    productNameLabel_->setFont(nameFont);
    productNameLabel_->adjustSize();
    setTextColour(*productNameLabel_, Teal);

    versionLabel_ = label(panel_, "versionLabel", {120, 40}, QStringLiteral("Версия 1.0"));
    copyrightLabel_ =
        label(panel_, "copyrightLabel", {8, 80}, QStringLiteral("Автор: команда Velmor"));
    commentsLabel_ = label(panel_, "commentsLabel", {8, 104},
                           QStringLiteral("Редактор для тех, кто пишет кириллицей и латиницей: "
                                          "исправляет текст, набранный не в той раскладке, "
                                          "транслитерирует его, меняет регистр и кодировку."));
    commentsLabel_->setWordWrap(true);
    commentsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed size replaces the one-line width that label() measured before word wrap was on.
    commentsLabel_->setFixedSize(257, 52);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(111, 180, 75, 25);
    okButton_->setDefault(true);
}

void AboutBox::resetColourCycle()
{
    aboutColourStep_ = 0;
}

void AboutBox::nextColour()
{
    setTextColour(*productNameLabel_,
                  ProductNameColours[static_cast<std::size_t>(aboutColourStep_)]);
    // The step runs 0 to 5 and then returns to 0, which keeps it inside the six-entry table; a
    // change in the number of colours must change this 5 too.
    aboutColourStep_ = aboutColourStep_ >= 5 ? 0 : aboutColourStep_ + 1;
}

void AboutBox::closeBox()
{
    // accept() makes exec() return Accepted. The step is kept, so a timer switched on later goes
    // on from the next colour.
    accept();
    colourTimer_->stop();
}

int AboutBox::showModal()
{
    return exec();
}

void AboutBox::setColourCycleEnabled(bool enabled)
{
    if (!enabled)
        colourTimer_->stop();
    else if (!colourTimer_->isActive())
        colourTimer_->start();
}

bool AboutBox::colourCycleEnabled() const
{
    return colourTimer_->isActive();
}

void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window, and must not move the box from where the user put it.
    if (event->spontaneous())
        return;
    // With 1920 by 1040 available at the origin, the centre (959, 519) less the box's own (148,
    // 106) puts the corner at (811, 413).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace velmor
