#include "FontColourDialog.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>

namespace velmor {

FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(font, parent)
{
    // The row goes into Qt's own dialog, which a native one would not take.
    setOption(QFontDialog::DontUseNativeDialog);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&Цвет:"), row);
    colourButton_ = new QPushButton(row);
    colourButton_->setObjectName(QStringLiteral("FontColour"));
    colourButton_->setAccessibleName(QStringLiteral("Цвет шрифта"));
    label->setBuddy(colourButton_);
    rowLayout->addWidget(label);
    rowLayout->addWidget(colourButton_, 1);

    // Beside underline and strike-out, where the effects are; below the lists
    // should Qt ever lay the dialog out without that box.
    QGroupBox* effects = findChild<QGroupBox*>();
    if (effects && effects->layout())
        effects->layout()->addWidget(row);
    else if (layout())
        layout()->addWidget(row);

    connect(colourButton_, &QPushButton::clicked, this, [this] {
        QColorDialog dialog(colour_, this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid())
            setColour(dialog.selectedColor());
    });
    setColour(colour);
}

void FontColourDialog::setColour(const QColor& colour)
{
    colour_ = colour;
    QPixmap swatch(24, 12);
    swatch.fill(colour);
    colourButton_->setIcon(QIcon(swatch));
    colourButton_->setText(colour.name().toUpper());
}

} // namespace velmor
