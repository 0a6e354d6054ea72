// Handlers of spelling and layout repair; the work is done in spell/.

#include "LanguageTools.h"
#include "MainWindow.h"

#include <QAction>
#include <QToolButton>

namespace velmor {

// Laptops often have no Pause key. Ctrl+Alt+Space is taken by none of
// GNOME's, KDE Plasma's or Xfce's default shortcuts.
static const QKeySequence SecondFixLayoutKey(QStringLiteral("Ctrl+Alt+Space"));

void MainWindow::buildLanguageTools()
{
    languageTools = new spell::LanguageTools(editor(), this);
    connect(languageTools, &spell::LanguageTools::message, this, &MainWindow::showHint);
    languageTools->reportMissingDictionary();
    if (QAction* fix = item(QStringLiteral("textFixLayout")))
        fix->setShortcuts({fix->shortcut(), SecondFixLayoutKey});
    item(QStringLiteral("editSpellCheck"))->setChecked(languageTools->spellCheck());
    item(QStringLiteral("textFixLayoutWhileTyping"))->setChecked(languageTools->fixWhileTyping());
    if (QToolButton* button = toolButton(QStringLiteral("toolKeyboardLayout")))
        connect(button, &QToolButton::clicked, languageTools,
                &spell::LanguageTools::noteLayoutSwitch);
}

void MainWindow::fixLayout()
{
    languageTools->fixLayout();
}

void MainWindow::toggleSpellCheck()
{
    languageTools->setSpellCheck(!languageTools->spellCheck());
    item(QStringLiteral("editSpellCheck"))->setChecked(languageTools->spellCheck());
}

void MainWindow::toggleFixLayoutWhileTyping()
{
    languageTools->setFixWhileTyping(!languageTools->fixWhileTyping());
    item(QStringLiteral("textFixLayoutWhileTyping"))->setChecked(languageTools->fixWhileTyping());
}

} // namespace velmor
