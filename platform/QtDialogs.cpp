// The real dialogs: Qt's message boxes and common dialogs.

#include "Dialogs.h"
#include "FontColourDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace velmor {
namespace {

// Answer::Delete has no standard button in Qt, so it maps to NoButton; ask() adds its own button
// for that answer and recognises it by pointer.
QMessageBox::StandardButton toStandard(Answer a)
{
    switch (a) {
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Delete:
        break;
    }
    return QMessageBox::NoButton;
}

// "Документ RTF|*.rtf|Текстовый документ|*.txt" → Qt's "Документ RTF (*.rtf);;..."
QStringList qtFilters(const QString& filter)
{
    // The text is read as label and pattern pairs: four parts give two filters. An empty filter
    // splits into one empty part, so the list comes out empty.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // The i + 1 bound drops a last label that has no pattern. Qt separates patterns with spaces,
    // so "*.rtf;*.doc" becomes "*.rtf *.doc" inside the brackets.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return out;
}

// Holds no state: each call builds its dialog on the stack, runs it modally with exec() and reads
// the result before the dialog is destroyed. One shared object can therefore serve the whole
// program.
class QtDialogs final : public Dialogs
{
public:
    Answer ask(QWidget* parent, const Question& q) override
    {
        // A kind other than Error or Information gets the warning icon. The box starts without
        // buttons because the switch below chooses them.
        QMessageBox box(q.kind == MessageKind::Error         ? QMessageBox::Critical
                        : q.kind == MessageKind::Information ? QMessageBox::Information
                                                             : QMessageBox::Warning,
                        QApplication::applicationName(), q.text, QMessageBox::NoButton, parent);
        switch (q.buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Buttons::YesNoDelete:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        // Stays null for the other button sets, so the test after exec() can match only when the
        // box really has this button.
        QPushButton* deleteButton = nullptr;
        if (q.buttons == Buttons::YesNoDelete)
            deleteButton = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
        // The default and escape buttons are looked up among those already in the box, so both
        // calls must follow the switch and addButton().
        box.setDefaultButton(toStandard(q.defaultAnswer));
        box.setEscapeButton(box.button(toStandard(q.escapeAnswer)));
        box.exec();
        auto* clicked = box.clickedButton();
        // The added button has no StandardButton value to look up, so the pointer kept from
        // addButton() identifies it.
        if (deleteButton && clicked == deleteButton)
            return Answer::Delete;
        if (clicked == box.button(QMessageBox::Yes))
            return Answer::Yes;
        if (clicked == box.button(QMessageBox::No))
            return Answer::No;
        if (clicked == box.button(QMessageBox::Ok))
            return Answer::Ok;
        if (clicked == box.button(QMessageBox::Cancel))
            return Answer::Cancel;
        return q.escapeAnswer;
    }

    void inform(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                        parent);
        box.exec();
    }

    // The text goes through errorBoxText(), so a message without a final full stop is shown with
    // one.
    void error(QWidget* parent, const QString& message) override
    {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        errorBoxText(message), QMessageBox::Ok, parent);
        box.exec();
    }

    bool openFile(QWidget* parent, FileDialogState& state) override
    {
        return runFileDialog(parent, state, QFileDialog::AcceptOpen);
    }

    bool saveFile(QWidget* parent, FileDialogState& state) override
    {
        return runFileDialog(parent, state, QFileDialog::AcceptSave);
    }

    // The dialog works on the caller's printer, so the choices the user accepts are in `printer`
    // when this returns true.
    bool print(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool printSetup(QWidget* parent, QPrinter& printer) override
    {
        // The print dialog chooses the printer, and its "Свойства" the page;
        // here it only sets them up for the next printing, so it confirms with OK.
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Настройка печати"));
        // setOptions() replaces the whole set, so choices such as a page range or the selection
        // are not enabled here.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
        // Both lookups may give null, for instance when the dialog is not built from Qt widgets;
        // the button then keeps its own label.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        return dialog.exec() == QDialog::Accepted;
    }

    // Font and colour come back together from one dialog; cancelling gives nullopt, so the caller
    // can tell it from accepting the initial values.
    std::optional<FontChoice> font(QWidget* parent, const QFont& initial,
                                   const QColor& initialColour) override
    {
        FontColourDialog dialog(initial, initialColour, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return FontChoice{dialog.selectedFont(), dialog.colour()};
    }

    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override
    {
        QColorDialog dialog(initial, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    // fromLocalFile() builds a file URL from a plain path, so a character such as # in a file name
    // is not taken for URL syntax. The result tells whether the desktop accepted the request.
    bool showDocument(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

private:
    // Shared by opening and saving. `state` is both input and output: it supplies the starting
    // name, filters and options, and is written only after the user accepts, so a cancelled dialog
    // leaves it as it was.
    static bool runFileDialog(QWidget* parent, FileDialogState& state, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        // Qt's own question, in the user's language through Qt's translations.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !state.confirmOverwrite);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        const QStringList filters = qtFilters(state.filter);
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, so 2 selects filters[1]. A value outside the list leaves the
        // dialog's own choice in place.
        if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[state.filterIndex - 1]);
        dialog.setDefaultSuffix(state.defaultExt);
        // A relative name is resolved against the current directory, so "notes/a.rtf" opens the
        // notes folder there with a.rtf filled in.
        if (!state.fileName.isEmpty()) {
            const QFileInfo info(state.fileName);
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        state.fileName = dialog.selectedFiles().first();
        // Back to counting from 1: the second filter is found at 1 and stored as 2. A filter that
        // is not in the list gives -1 + 1 = 0.
        state.filterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
        return true;
    }
};

QtDialogs qtDialogs;
// Never null: it starts at the real dialogs and setDialogs() turns a null argument back into them,
// so dialogs() can dereference it unchecked.
Dialogs* current = &qtDialogs;

} // namespace

Dialogs& dialogs()
{
    return *current;
}

// Keeps the pointer without taking ownership, so a replacement must be uninstalled before it is
// destroyed.
void setDialogs(Dialogs* replacement)
{
    current = replacement ? replacement : &qtDialogs;
}

// An empty message stays empty instead of becoming a lone full stop, and a message that already
// ends in one is not given a second.
QString errorBoxText(const QString& message)
{
    if (message.isEmpty() || message.endsWith(QLatin1Char('.')))
        return message;
    return message + QLatin1Char('.');
}

} // namespace velmor
