// Handlers of the text tools: selection conversions and whole-text commands.

#include "ConvertSelection.h"
#include "Keyboard.h"
#include "Main.h"

namespace velmor {

void TMainForm::RusEng1Click(QObject*) { ConvertSelection(RichEdit1(), convert::rusToEng); }

void TMainForm::EngRus1Click(QObject*) { ConvertSelection(RichEdit1(), convert::engToRus); }

void TMainForm::ERreverseClick(QObject*) { ConvertSelection(RichEdit1(), convert::layoutReverse); }

} // namespace velmor
