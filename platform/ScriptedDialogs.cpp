/*
 * Plays the user's part from the queues: each call records what it was given, then takes the front
 * answer. When a needed answer is missing, the call notes it in `unexpected` and returns a cancel
 * or escape result, so the caller goes on. Replace questions draw on the same `answers` queue as
 * ask(), so a test must queue both in the order they will come up.
 */
#include "ScriptedDialogs.h"

#include <QFileInfo>

namespace velmor {

Answer ScriptedDialogs::ask(QWidget*, const Question& q)
{
    questions.push_back(q);
    if (answers.empty()) {
        unexpected << q.text;
        return q.escapeAnswer;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// Records the state before changing it. Each pass of the loop uses one name: a replace answer
// other than Yes discards it and tries the next, and an empty name cancels. filterIndex is left
// alone.
bool ScriptedDialogs::fileAnswer(FileDialogState& state)
{
    fileDialogsShown.push_back(state);
    for (;;) {
        if (files.empty()) {
            unexpected << QStringLiteral("file dialog");
            return false;
        }
        const QString name = files.front();
        files.pop_front();
        if (name.isEmpty())
            return false;
        if (state.confirmOverwrite && QFileInfo::exists(name)) {
            replaceQuestions << name;
            if (answers.empty()) {
                unexpected << QStringLiteral("replace question: ") + name;
                return false;
            }
            const Answer answer = answers.front();
            answers.pop_front();
            if (answer != Answer::Yes)
                continue;
        }
        state.fileName = name;
        return true;
    }
}

bool ScriptedDialogs::print(QWidget*, QPrinter&)
{
    ++printDialogs;
    if (printAnswers.empty()) {
        unexpected << QStringLiteral("print dialog");
        return false;
    }
    const bool ok = printAnswers.front();
    printAnswers.pop_front();
    return ok;
}

// Has no queue: setup is counted and accepted every time.
bool ScriptedDialogs::printSetup(QWidget*, QPrinter&)
{
    ++printSetupDialogs;
    return true;
}

std::optional<FontChoice> ScriptedDialogs::font(QWidget*, const QFont& initial,
                                                const QColor& initialColour)
{
    fontDialogInitial.push_back(initial);
    fontDialogInitialColour.push_back(initialColour);
    if (fonts.empty()) {
        unexpected << QStringLiteral("font dialog");
        return std::nullopt;
    }
    const std::optional<QFont> f = fonts.front();
    fonts.pop_front();
    QColor colour = initialColour;
    // A queued colour is used up even when the font answer is a cancel, so the two queues stay in
    // step.
    if (!fontColours.empty()) {
        colour = fontColours.front();
        fontColours.pop_front();
    }
    if (!f)
        return std::nullopt;
    return FontChoice{*f, colour};
}

std::optional<QColor> ScriptedDialogs::colour(QWidget*, const QColor& initial)
{
    colourDialogInitial.push_back(initial);
    if (colours.empty()) {
        unexpected << QStringLiteral("colour dialog");
        return std::nullopt;
    }
    auto c = colours.front();
    colours.pop_front();
    return c;
}

} // namespace velmor
