#pragma once
// Dialogs for tests: answers come from queues the test fills, and everything
// asked is recorded. An unexpected dialog fails loudly instead of blocking.

#include "Dialogs.h"
#include "UrlOpener.h"

#include <QStringList>
#include <QUrl>
#include <deque>
#include <vector>

namespace velmor {

class ScriptedDialogs final : public Dialogs
{
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers, taken in order. A file answer of an empty string means "cancelled".
    // A save dialog that confirms replacing takes the answer to its question
    // from `answers`; No makes it take the next file answer, as the real
    // dialog stays open for another name.
    std::deque<Answer> answers;
    std::deque<QString> files;
    std::deque<bool> printAnswers;
    std::deque<std::optional<QFont>> fonts;
    // The colour the font dialog gives with each font; its initial colour when none.
    std::deque<QColor> fontColours;
    std::deque<std::optional<QColor>> colours;
    // Whether a viewer takes the document shown; it does unless a test says otherwise.
    bool viewerAvailable = true;

    // What was shown.
    std::vector<Question> questions;
    QStringList informations;
    QStringList errors; // as the error box would show them
    std::vector<FileDialogState> fileDialogsShown;
    QStringList replaceQuestions; // the existing files a save dialog asked about
    std::vector<QFont> fontDialogInitial;
    std::vector<QColor> fontDialogInitialColour;
    std::vector<QColor> colourDialogInitial;
    int printDialogs = 0;
    int printSetupDialogs = 0;
    QStringList documentsShown;
    QStringList unexpected;

    Answer ask(QWidget*, const Question& q) override;
    void inform(QWidget*, const QString& text) override { informations << text; }
    void error(QWidget*, const QString& message) override { errors << errorBoxText(message); }
    bool openFile(QWidget*, FileDialogState& state) override { return fileAnswer(state); }
    bool saveFile(QWidget*, FileDialogState& state) override { return fileAnswer(state); }
    bool print(QWidget*, QPrinter&) override;
    bool printSetup(QWidget*, QPrinter&) override;
    std::optional<FontChoice> font(QWidget*, const QFont& initial,
                                   const QColor& initialColour) override;
    std::optional<QColor> colour(QWidget*, const QColor& initial) override;
    bool showDocument(const QString& path) override
    {
        documentsShown << path;
        return viewerAvailable;
    }

private:
    bool fileAnswer(FileDialogState& state);
};

// Takes the addresses the program hands to the desktop, and records them.
class RecordingUrlOpener final : public UrlOpener
{
public:
    RecordingUrlOpener() { setUrlOpener(this); }
    ~RecordingUrlOpener() override { setUrlOpener(nullptr); }
    RecordingUrlOpener(const RecordingUrlOpener&) = delete;
    RecordingUrlOpener& operator=(const RecordingUrlOpener&) = delete;

    // Whether the desktop has a program for the address.
    bool handled = true;
    std::vector<QUrl> opened;

    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return handled;
    }
};

} // namespace velmor
