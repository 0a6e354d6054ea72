#pragma once
// Qt's font dialog has no colour; the program's font dialog offers one, as
// fonts dialogs on other desktops do: a colour row in the effects box, so that
// OK gives name, size, style and colour together.

#include <QColor>
#include <QFontDialog>

class QPushButton;

namespace velmor {

class FontColourDialog : public QFontDialog
{
public:
    FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    QPushButton* colourButton() const { return colourButton_; }

private:
    QColor colour_;
    QPushButton* colourButton_;
};

} // namespace velmor
