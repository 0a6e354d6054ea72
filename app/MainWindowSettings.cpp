// Handlers of the menu "&?": the user's guide, the options dialog and the About box.

#include "AboutBox.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "UserGuide.h"

namespace velmor {

void MainWindow::attachDialogs(AboutBox* about, OptionsDialog* options)
{
    aboutBox = about;
    optionsDialog = options;
    // The first show loads the settings file into the dialog by showing it,
    // then presses its OK, which applies the settings here and writes them back.
    firstShowLoadSettings = [this] { optionsDialog->show(); };
    firstShowApplySettings = [this] { optionsDialog->applyAndSave(); };
}

void MainWindow::showOptions()
{
    optionsDialog->showModal();
}

void MainWindow::showHelp()
{
    showUserGuide();
}

void MainWindow::showAboutBox()
{
    aboutBox->showModal();
    aboutBox->setColourCycleEnabled(true);
}

} // namespace velmor
