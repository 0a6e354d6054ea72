// Closing the window with unsaved changes, the autosave and printing.

#include "DocumentFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::test;

namespace {

// A text string of a PDF file as Qt writes it: UTF-16BE with its byte-order
// mark, the bytes ( ) and \ escaped.
QByteArray pdfTextString(const QString& text)
{
    // The opening parenthesis here and the closing one at the end delimit the string and stay
    // unescaped. Escaping works on bytes, not characters: Ш is U+0428, whose low byte 0x28 is "(",
    // so it is written as 04, a backslash and 28.
    QByteArray out("(\xfe\xff");
    for (const QChar c : text) {
        for (const char byte : {char(c.unicode() >> 8), char(c.unicode() & 0xff)}) {
            if (byte == '(' || byte == ')' || byte == '\\')
                out.append('\\');
            out.append(byte);
        }
    }
    return out.append(')');
}

} // namespace

// --- the close question -----------------------------------------------------------

TEST_F(Documents, AnUnchangedDocumentClosesWithoutAQuestion)
{
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(Documents, CancelKeepsTheWindowOpenWithTheFocusInTheEditor)
{
    type("text");
    // The focus is moved away first; otherwise finding it in the editor afterwards would prove
    // nothing.
    form.fontNameBox->setFocus();
    dialogs.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(editor().control()->hasFocus());

    // Enter therefore means saving and Escape means staying, so neither key loses the text.
    expectQuestion(dialogs.questions.at(0),
                   {QStringLiteral("Текст не сохранен!!! Сохранить?"), MessageKind::Warning,
                    Buttons::YesNoCancel, Answer::Yes, Answer::Cancel});
}

TEST_F(Documents, NoClosesWithoutSaving)
{
    type("text");
    dialogs.answers.push_back(Answer::No);
    // Goes through the menu item, so the Exit command is shown to ask the same question as closing
    // the window.
    form.item("fileExit")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

TEST_F(Documents, YesOnAnUntitledDocumentSavesAsAndCloses)
{
    type("text");
    const QString name = path("closing.rtf");
    // The answers are used up in the order the dialogs appear: first the close question, then the
    // Save As name. The file does not exist yet, so no answer about replacing it is needed.
    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(name);
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(readTestFile(name).startsWith("{\\rtf"));
}

TEST_F(Documents, YesThatDoesNotSaveKeepsTheWindowOpen)
{
    type("text");
    // The Save As dialog cancelled.
    dialogs.answers.push_back(Answer::Yes);
    // An empty name stands for a cancelled file dialog.
    dialogs.files.push_back(QString());
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.modified);

    // The save failing on a full disk.
    saveAs(path("doc.rtf"));
    type("more");
    dialogs.answers.push_back(Answer::Yes);
    {
        // The limit lasts for this block only, so the save at the end of the test can succeed.
        const FileSizeLimit full(16);
        EXPECT_FALSE(form.close());
    }
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(editor().control()->hasFocus());

    // Once saved, closing asks nothing more.
    dialogs.answers.push_back(Answer::Yes);
    EXPECT_TRUE(form.close());
    // One question for the cancelled dialog, one for the failed save and one for the save that
    // worked. The saveAs() in between wrote a new file and asked nothing.
    EXPECT_EQ(dialogs.questions.size(), 3u);
}

TEST_F(Documents, TheQuestionComesBackWithEachChangeAfterASave)
{
    type("text");
    saveAs(path("doc.rtf"));
    // A tick right after a save must not make the document count as changed again.
    form.autosaveTick();
    EXPECT_TRUE(form.close());
    // The successful close has hidden the window, so it is shown again before the next change.
    form.show();

    type("!");
    dialogs.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(form.close());
    // A single question in total also proves that the first close asked none.
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

// --- the autosave -----------------------------------------------------------------

TEST_F(Documents, AutosaveWritesNothingWhileUntitled)
{
    type("text");
    // A marker title: the next test shows that a tick which saves rewrites the title, so an
    // untouched "mine" means the tick did nothing.
    form.setWindowTitle("mine");
    form.autosaveTick();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("mine"));
}

// Autosaving writes the file but does not count as the user's save: `modified` stays true, so
// closing would still ask. The title is reset in each round to show that every tick sets it, not
// just the first.
TEST_F(Documents, AutosaveWritesTheTargetAtEveryTickAndKeepsTheQuestion)
{
    EXPECT_EQ(form.autosaveTimer->interval(), 60000);
    EXPECT_TRUE(form.autosaveTimer->isActive());
    type("one");
    const QString name = path("auto.rtf");
    saveAs(name);
    for (const char* more : {" two", " three"}) {
        type(more);
        form.setWindowTitle("mine");
        // A real tick of the timer, not a call of the handler.
        form.autosaveTimer->setInterval(1);
        QTest::qWait(30);
        // Back to a minute before the checks, so that no further tick falls between them.
        form.autosaveTimer->setInterval(60000);
        EXPECT_TRUE(readTestFile(name).contains(more)) << more;
        EXPECT_EQ(form.windowTitle(), fileCaption(name));
    }
    EXPECT_TRUE(form.modified);
}

namespace {

// Dialogs whose error box stays open for a while, as a real modal one does,
// running the event loop meanwhile. (Qt does not deliver a timer's tick while
// the previous one is still being handled, so the boxes of a failing autosave
// cannot pile up; this holds that in place.)
class SlowErrorBox final : public Dialogs
{
public:
    // Installs itself as the current dialogs for its lifetime and puts the script back at the end,
    // so the script has to outlive it. Apart from error(), every call is passed on to the script.
    explicit SlowErrorBox(ScriptedDialogs& script) : script_(script) { setDialogs(this); }
    ~SlowErrorBox() override { setDialogs(&script_); }

    int boxes = 0;
    int deepestNesting = 0;

    Answer ask(QWidget* w, const Question& q) override { return script_.ask(w, q); }
    void inform(QWidget* w, const QString& text) override { script_.inform(w, text); }
    void error(QWidget*, const QString&) override
    {
        ++boxes;
        // Boxes shown one after another keep the depth at 1; a second error arriving during the
        // wait below would make it 2.
        deepestNesting = std::max(deepestNesting, ++open_);
        QTest::qWait(60);
        --open_;
    }
    bool openFile(QWidget* w, FileDialogState& s) override { return script_.openFile(w, s); }
    bool saveFile(QWidget* w, FileDialogState& s) override { return script_.saveFile(w, s); }
    bool print(QWidget* w, QPrinter& p) override { return script_.print(w, p); }
    bool printSetup(QWidget* w, QPrinter& p) override { return script_.printSetup(w, p); }
    std::optional<FontChoice> font(QWidget* w, const QFont& f, const QColor& c) override
    {
        return script_.font(w, f, c);
    }
    std::optional<QColor> colour(QWidget* w, const QColor& c) override
    {
        return script_.colour(w, c);
    }
    bool showDocument(const QString& path) override { return script_.showDocument(path); }

private:
    ScriptedDialogs& script_;
    int open_ = 0;
};

} // namespace

TEST_F(Documents, AFailingAutosaveReportsOnceWhileItsBoxIsOpenAndTheTimerGoesOn)
{
    type("text");
    saveAs(path("doc.rtf"));
    type(" more");
    SlowErrorBox slow(dialogs);
    {
        const FileSizeLimit full(16);
        // Ticks fall due every 5 ms while each box stays open for 60 ms, so several come due
        // during a single box.
        form.autosaveTimer->setInterval(5);
        QTest::qWait(40);
        form.autosaveTimer->setInterval(60000);
    }
    // How many boxes fit into the wait depends on timing, so only a lower bound is checked; the
    // nesting depth is exact.
    EXPECT_GE(slow.boxes, 1);
    EXPECT_EQ(slow.deepestNesting, 1);
    EXPECT_TRUE(form.autosaveTimer->isActive());
    EXPECT_TRUE(form.modified);
}

// --- printing -----------------------------------------------------------------------

TEST_F(Documents, PrintWritesTheWholeDocumentAsOneJobWithTheEditorsTitle)
{
    type("printed text");
    const QString pdf = path("out.pdf");
    // Printing to a PDF file makes the result readable and needs no real printer.
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.printer().setOutputFileName(pdf);

    // A refused print dialog must leave no file behind.
    dialogs.printAnswers.push_back(false);
    form.item("filePrint")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    dialogs.printAnswers.push_back(true);
    form.item("filePrint")->trigger();
    const QByteArray written = readTestFile(pdf);
    EXPECT_TRUE(written.startsWith("%PDF"));
    EXPECT_EQ(form.printer().docName(), QStringLiteral("Текст редактора \"Ладакс\""));
    // The title is looked for in its encoded form, as the file does not hold it as plain text.
    EXPECT_TRUE(written.contains(pdfTextString(form.printer().docName())));
    EXPECT_EQ(dialogs.printDialogs, 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A job that cannot be written is reported.
    form.printer().setOutputFileName(path("missing/out.pdf"));
    // The folder "missing" was never created, so the output file cannot be opened. The error list
    // was checked to be empty just above, so the one error belongs to this job.
    dialogs.printAnswers.push_back(true);
    form.item("filePrint")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 1);
}

// The text typed beforehand makes the document a changed one, and the caption must still be the
// plain program title after the dialog.
TEST_F(Documents, PrinterSetUpShowsItsDialogAndChangesNothingElse)
{
    type("text");
    form.item("filePrintSetup")->trigger();
    EXPECT_EQ(dialogs.printSetupDialogs, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zelta Velmor"));
}
