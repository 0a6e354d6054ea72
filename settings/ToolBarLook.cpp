#include "ToolBarLook.h"

#include <QToolBar>
#include <QToolButton>

namespace velmor::settings {
namespace {

// The overflow arrow Qt adds to a tool bar too short for its buttons is not one of ours.
bool isOwnButton(const QToolButton* button)
{
    return button->objectName() != QLatin1String("qt_toolbar_ext_button");
}

} // namespace

void setToolBarFlat(QToolBar& toolBar, bool flat)
{
    for (QToolButton* button : toolBar.findChildren<QToolButton*>()) {
        if (isOwnButton(button))
            button->setAutoRaise(flat);
    }
}

} // namespace velmor::settings
