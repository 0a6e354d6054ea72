#pragma once
// Every message box and common dialog the program shows goes through this one
// interface. The real implementation uses Qt's dialogs; tests install a
// scripted one that answers and records what was asked, so no test ever opens
// a real modal dialog.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;
class QPrinter;

namespace velmor {

enum class MessageKind { Warning, Error, Information };
enum class Answer { Yes, No, Cancel, Ok, Delete };
// YesNoDelete: Да, Нет and Удалить, for what can be taken, kept for later or thrown away.
enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDelete };

// What a file dialog keeps between showings: the file name it last gave
// (or is opened with), its filter and the chosen filter (1-based), the
// extension added to a name typed without one, and whether a save dialog asks
// before it gives the name of a file that exists (answered No, the dialog
// stays for another name).
struct FileDialogState
{
    QString fileName;
    QString filter; // "Документ RTF|*.rtf|Текстовый документ|*.txt"
    int filterIndex = 1;
    QString defaultExt;
    bool confirmOverwrite = false;
};

struct Question
{
    QString text;
    MessageKind kind = MessageKind::Warning;
    Buttons buttons = Buttons::YesNo;
    Answer defaultAnswer = Answer::Yes;
    Answer escapeAnswer = Answer::No; // also the answer of the box's close button
};

// What the font dialog gives: the font with its effects, and the colour.
struct FontChoice
{
    QFont font;
    QColor colour;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual Answer ask(QWidget* parent, const Question& question) = 0;
    // Plain information: the text, an OK button, the application's title.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // The platform's error box: the message (a period added when it has none),
    // the application's title, an error icon.
    virtual void error(QWidget* parent, const QString& message) = 0;

    // Return true when the user confirmed; the chosen name lands in state.fileName.
    virtual bool openFile(QWidget* parent, FileDialogState& state) = 0;
    virtual bool saveFile(QWidget* parent, FileDialogState& state) = 0;

    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    virtual bool printSetup(QWidget* parent, QPrinter& printer) = 0;
    virtual std::optional<FontChoice> font(QWidget* parent, const QFont& initial,
                                           const QColor& initialColour) = 0;
    virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial) = 0;

    // Opens a local file in the desktop's viewer for its type (xdg-open);
    // false when no viewer took it.
    virtual bool showDocument(const QString& path) = 0;
};

// The instance in force: the Qt one unless a test installed its own.
Dialogs& dialogs();
// Installs `replacement` (not owned); nullptr restores the Qt dialogs.
void setDialogs(Dialogs* replacement);

// The text of the error box for `message`: a period is added when it ends without one.
QString errorBoxText(const QString& message);

} // namespace velmor
