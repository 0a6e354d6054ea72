// Handlers of the menu "&?": the options dialog and the About box.

#include "Main.h"
#include "Unit1.h"
#include "Unit2.h"

namespace velmor {

void TMainForm::attachDialogs(TAboutBox* aboutBox, TOptionsForm* optionsForm)
{
    AboutBox = aboutBox;
    OptionsForm = optionsForm;
    // The first show loads the settings file into the dialog by showing it,
    // then presses its OK, which applies the settings here and writes them back.
    firstShowLoadSettings = [this] { OptionsForm->show(); };
    firstShowApplySettings = [this] { OptionsForm->Button1Click(); };
}

void TMainForm::OptionsClick(QObject*)
{
    OptionsForm->ShowModal();
}

void TMainForm::N9Click(QObject*)
{
    AboutBox->ShowModal();
    AboutBox->SetTimerCOLEnabled(true);
}

} // namespace velmor
