// Nothing a user writes is lost: the questions before text is thrown away or a
// file replaced, plain text written back as plain text, undo for every
// command, recovery copies, autosave that writes only changes, and paste that
// reads nothing the user did not open.

#include "DocumentCommands.h"
#include "DocumentFixture.h"
#include "DocumentSafety.h"
#include "RtfBridge.h"
#include "StatusLine.h"

#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace velmor::test {
namespace {

class Safety : public Documents
{
protected:
    void trigger(const char* item) { form.item(QString::fromLatin1(item))->trigger(); }
    QString recoveryFolder() const { return velmor::recoveryFolder(); }
    void TearDown() override
    {
        Documents::TearDown();
        QDir(recoveryFolder()).removeRecursively();
    }
};

TEST_F(Safety, NewOpenAndNewFromClipboardAskBeforeThrowingTextAway)
{
    const QString other = path("other.rtf");
    writeTestFile(other, "{\\rtf1 other}");
    QApplication::clipboard()->setText(QStringLiteral("из буфера"));
    for (const char* command : {"fileNew", "fileOpen", "fileNewFromClipboard"}) {
        SCOPED_TRACE(command);
        editor().clear();
        type("мой текст");
        dialogs.questions.clear();
        // Отмена: the command does nothing at all.
        dialogs.answers = {Answer::Cancel};
        const std::size_t fileDialogs = dialogs.fileDialogsShown.size();
        trigger(command);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        expectQuestion(dialogs.questions[0], document::unsavedChangesQuestion());
        EXPECT_EQ(editor().text(), QStringLiteral("мой текст"));
        EXPECT_EQ(dialogs.fileDialogsShown.size(), fileDialogs);
        // Нет: the text goes and the command runs.
        dialogs.answers = {Answer::No};
        if (QByteArray(command) == "fileOpen")
            dialogs.files.push_back(other);
        trigger(command);
        EXPECT_NE(editor().text(), QStringLiteral("мой текст"));
    }
    // Да on an untitled document runs Save As; cancelling it cancels New.
    type(" ещё");
    const QString kept = editor().text();
    dialogs.answers = {Answer::Yes};
    dialogs.files.push_back(QString());
    trigger("fileNew");
    EXPECT_EQ(editor().text(), kept);
}

TEST_F(Safety, AnOpenedFileClosesWithoutAQuestion)
{
    const QString name = path("doc.rtf");
    writeTestFile(name, "{\\rtf1 text}");
    open(name);
    bool canClose = true;
    form.mayClose(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(Safety, TheEndOfTheSessionKeepsTheTextAndCanBeCancelled)
{
    type("несохранённое");
    EXPECT_TRUE(form.endSession(false));
    EXPECT_TRUE(form.safety().recoveryCopy.exists());
    EXPECT_TRUE(dialogs.questions.empty());
    dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form.endSession(true));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    expectQuestion(dialogs.questions[0], document::unsavedChangesQuestion());
    EXPECT_TRUE(form.safety().recoveryCopy.exists());
    // Нет gives the text up, and its copy with it.
    dialogs.answers = {Answer::No};
    EXPECT_TRUE(form.endSession(true));
    EXPECT_FALSE(form.safety().recoveryCopy.exists());
}

TEST_F(Safety, ThePlainTextSaveProposesATextFileAndAsksBeforeReplacing)
{
    const QString rtf = path("report.rtf");
    writeTestFile(rtf, "{\\rtf1 text}");
    open(rtf);
    const QString text = path("report.txt");
    writeTestFile(text, "old");
    dialogs.answers = {Answer::Yes, Answer::No};
    dialogs.files = {text, path("typed")};
    run(&MainWindow::savePlainText);
    ASSERT_FALSE(dialogs.fileDialogsShown.empty());
    EXPECT_EQ(dialogs.fileDialogsShown.back().fileName, text);
    EXPECT_EQ(dialogs.fileDialogsShown.back().defaultExt, QStringLiteral("txt"));
    EXPECT_EQ(dialogs.replaceQuestions, QStringList{text});
    EXPECT_EQ(readTestFile(text), QByteArray("old"));
    EXPECT_EQ(readTestFile(path("typed.txt")), QByteArray("text\r\n"));
}

// A plain-text file opened, changed and saved is the same kind of file.
TEST_F(Safety, APlainTextFileIsSavedBackInItsEncodingAndLineEnds)
{
    const struct
    {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"utf8.txt", "\xd0\xbc\xd0\xb8\xd1\x80\n", "\xd0\xbc\xd0\xb8\xd1\x80!\n"},
        {"bom.txt", "\xef\xbb\xbf\xd0\xbc\r\n\xd0\xb8", "\xef\xbb\xbf\xd0\xbc\r\n\xd0\xb8!"},
        {"utf16.txt", QByteArray("\xff\xfe\x3c\x04\n\x00", 6),
         QByteArray("\xff\xfe\x3c\x04!\x00\n\x00", 8)},
        {"koi8.txt", "\xcd\xc9\xd2 \xcd\xc9\xd2\n", "\xcd\xc9\xd2 \xcd\xc9\xd2!\n"},
        {"cp1251.txt", "\xec\xe8\xf0 \xec\xe8\xf0\r\n", "\xec\xe8\xf0 \xec\xe8\xf0!\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = path(c.name);
        writeTestFile(name, c.before);
        open(name);
        editor().setSelStart(editor().documentEnd());
        type("!");
        const std::size_t fileDialogs = dialogs.fileDialogsShown.size();
        trigger("fileSave");
        EXPECT_EQ(readTestFile(name), c.after);
        EXPECT_EQ(form.windowTitle(), fileCaption(name));
        EXPECT_FALSE(form.modified);
        EXPECT_EQ(dialogs.fileDialogsShown.size(), fileDialogs);
    }
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(Safety, PlainTextThatNoLongerFitsAsksHowToSave)
{
    const QString name = path("note.txt");
    writeTestFile(name, "\xec\xe8\xf0\r\n");
    open(name);
    // A character Windows-1251 lacks. Отмена writes nothing.
    editor().setSelStart(editor().documentEnd());
    type("é");
    dialogs.answers = {Answer::Cancel};
    trigger("fileSave");
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].text.contains("Windows-1251"));
    EXPECT_EQ(dialogs.questions[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(readTestFile(name), QByteArray("\xec\xe8\xf0\r\n"));
    EXPECT_TRUE(form.modified);

    // Нет writes UTF-8 plain text in place.
    dialogs.answers = {Answer::No};
    trigger("fileSave");
    EXPECT_EQ(readTestFile(name), QByteArray("\xd0\xbc\xd0\xb8\xd1\x80\xc3\xa9\r\n"));
    expectFlags({false, false, name, fileCaption(name)});

    // Formatting: Да proposes the same name as RTF and writes RTF there.
    editor().selectAll();
    editor().setSelFontStyle(fsBold);
    dialogs.answers = {Answer::Yes};
    dialogs.files = {path("note.rtf")};
    trigger("fileSave");
    EXPECT_EQ(dialogs.questions.size(), 3u);
    EXPECT_EQ(dialogs.fileDialogsShown.back().fileName, path("note.rtf"));
    EXPECT_TRUE(readTestFile(path("note.rtf")).startsWith("{\\rtf"));
    EXPECT_EQ(readTestFile(name), QByteArray("\xd0\xbc\xd0\xb8\xd1\x80\xc3\xa9\r\n"));
    expectFlags({false, false, path("note.rtf"), fileCaption(path("note.rtf"))});
}

// Every command that changes the document is one undo step that keeps the
// history before it; undo and redo give back the text and its formatting.
TEST_F(Safety, EveryCommandIsOneUndoStepThatUndoAndRedoGiveBackExactly)
{
    const char* commands[] = {
        "textRusToEng",    "textEngToRus",     "textSwapLayouts",   "textToLatin",
        "textFromLatin",   "formatUpperCase",  "formatLowerCase",   "formatMirror",
        "textCleanUp",     "editDeleteLine",   "textInsertTime",    "textInsertDate",
        "textAnsiToDos",   "textDosToAnsi",    "textEncrypt",       "textFontLarger",
        "textFontSmaller", "formatBold",       "formatItalic",      "formatUnderline",
        "formatStrikeOut", "formatClearStyle", "formatAlignCenter",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        editor().clear();
        editor().document()->clearUndoRedoStacks();
        type("Ghbdtn,, мир  ");
        editor().setSelStart(0);
        editor().setSelLength(6);
        editor().setSelFontStyle(fsBold);
        editor().selectAll();
        const rtf::Document before = readDocument(*editor().document());
        trigger(command);
        const rtf::Document after = readDocument(*editor().document());
        EXPECT_NE(after, before);
        trigger("editUndo");
        EXPECT_EQ(readDocument(*editor().document()), before);
        trigger("editRedo");
        EXPECT_EQ(readDocument(*editor().document()), after);
        // The typing and formatting before the command are still there to undo.
        trigger("editUndo");
        trigger("editUndo");
        EXPECT_NE(readDocument(*editor().document()), before);
    }
    dialogs.informations.clear();
}

TEST_F(Safety, DecryptionIsOneUndoStepToo)
{
    type("тайна");
    editor().selectAll();
    trigger("textEncrypt");
    const rtf::Document encrypted = readDocument(*editor().document());
    trigger("textDecrypt");
    EXPECT_EQ(editor().text(), QStringLiteral("тайна"));
    trigger("editUndo");
    EXPECT_EQ(readDocument(*editor().document()), encrypted);
    dialogs.informations.clear();
}

// A whole-text step swaps a new document in: undo shows the one it replaced,
// exactly and with the history before it; edits made after the step are
// undone first; redo goes forward again until a new edit ends it; each swap
// is a change of the text.
TEST_F(Safety, AWholeTextStepUndoesAndRedoesAroundTheEditsBeforeAndAfterIt)
{
    QAction* redo = form.item(QStringLiteral("editRedo"));
    type("Ghbdtn");
    editor().setSelStart(0);
    editor().setSelLength(3);
    editor().setSelFontStyle(fsBold);
    const rtf::Document typed = readDocument(*editor().document());
    editor().selectAll();
    trigger("textEngToRus");
    const rtf::Document converted = readDocument(*editor().document());
    EXPECT_EQ(editor().text(), QStringLiteral("Привет"));
    type("!");
    const rtf::Document typedAfter = readDocument(*editor().document());

    form.modified = false;
    trigger("editUndo");
    EXPECT_EQ(readDocument(*editor().document()), converted);
    trigger("editUndo");
    EXPECT_EQ(readDocument(*editor().document()), typed);
    EXPECT_TRUE(form.modified);
    EXPECT_TRUE(redo->isEnabled());
    trigger("editRedo");
    EXPECT_EQ(readDocument(*editor().document()), converted);
    trigger("editRedo");
    EXPECT_EQ(readDocument(*editor().document()), typedAfter);
    EXPECT_FALSE(redo->isEnabled());

    trigger("editUndo");
    trigger("editUndo");
    trigger("editUndo"); // the bold
    EXPECT_EQ(editor().text(), QStringLiteral("Ghbdtn"));
    EXPECT_EQ(editor().selFontStyle(), 0);
    editor().setSelStart(editor().documentEnd());
    type("x");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_FALSE(editor().isRedoAvailable());
    trigger("editRedo");
    EXPECT_EQ(editor().text(), QStringLiteral("Ghbdtnx"));
}

// Esc while a whole-text command works gives it up before anything of the
// document has changed: the same document, text, formats and history.
TEST_F(Safety, EscGivesUpAWholeTextCommandLeavingTheDocumentAsItWas)
{
    // Long enough for the commands to look for an Esc while they work.
    const QString text = QStringLiteral("Привет Ghbdtn\r\n").repeated(3000);
    for (const char* command :
         {"textEngToRus", "formatMirror", "textCleanUp", "textEncrypt", "textAnsiToDos"}) {
        SCOPED_TRACE(command);
        editor().clear();
        editor().setText(text);
        editor().setSelStart(7);
        editor().setSelLength(6);
        editor().setSelFontStyle(fsItalic);
        editor().selectAll();
        const QTextDocument* shown = editor().document();
        const rtf::Document before = readDocument(*shown);
        const int undoSteps = shown->availableUndoSteps();
        QCoreApplication::postEvent(
            editor().control(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        trigger(command);
        EXPECT_EQ(editor().document(), shown);
        EXPECT_EQ(readDocument(*editor().document()), before);
        EXPECT_EQ(shown->availableUndoSteps(), undoSteps);
        EXPECT_FALSE(editor().isRedoAvailable());
        EXPECT_EQ(form.statusLine->simpleText(),
                  QStringLiteral("Команда отменена, текст не изменён"));
    }
    dialogs.informations.clear();
}

TEST_F(Safety, AutosaveWritesOnlyWhatChanged)
{
    type("one");
    const QString name = path("auto.rtf");
    saveAs(name);
    QFile::remove(name);
    form.autosaveTick();
    EXPECT_FALSE(QFile::exists(name));
    type(" two");
    form.autosaveTick();
    EXPECT_TRUE(readTestFile(name).contains("two"));
    QFile::remove(name);
    form.autosaveTick();
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(Safety, PastedHtmlReadsNoFileItNames)
{
    const QString secret = path("secret.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(secret));
    const QUrl url = QUrl::fromLocalFile(secret);
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<p>до<img src=\"%1\">после</p>").arg(url.toString()));
    QApplication::clipboard()->setMimeData(data);
    trigger("editPaste");
    EXPECT_EQ(editor().text(), QStringLiteral("до\uFFFCпосле"));
    EXPECT_GE(editor().control()->refusedResources(), 1);
    const QVariant loaded = editor().document()->resource(QTextDocument::ImageResource, url);
    EXPECT_TRUE(qvariant_cast<QImage>(loaded).isNull());
}

// The editor killed after typing: the next start offers the text back whole.
TEST_F(Safety, TextTypedBeforeAKillIsOfferedAtTheNextStart)
{
    const QString typed = QStringLiteral("Текст, который не успели сохранить.");
    const pid_t child = ::fork();
    if (child == 0) {
        MainWindow killed;
        killed.safety().recoveryWriter.pauseTimer->setInterval(1);
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, killed.editor().control(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        const bool written = QTest::qWaitFor(
            [&] {
                killed.safety().recoveryWriter.waitForWrites();
                return killed.safety().recoveryCopy.exists();
            },
            5000);
        if (!written)
            ::_exit(3);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Нет keeps it for next time, Да brings it back, untitled.
    dialogs.answers = {Answer::No};
    form.offerRecovery();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].text.startsWith("Восстановить несохранённый текст?"));
    EXPECT_EQ(dialogs.questions[0].buttons, Buttons::YesNoDelete);
    EXPECT_TRUE(editor().text().isEmpty());
    dialogs.answers = {Answer::Yes};
    form.offerRecovery();
    EXPECT_EQ(editor().text(), typed);
    EXPECT_TRUE(form.untitled);
    EXPECT_TRUE(form.modified);
    // Offered to no other editor now; saving removes it.
    EXPECT_TRUE(RecoveryCopy().leftCopies().empty());
    saveAs(path("back.rtf"));
    EXPECT_FALSE(form.safety().recoveryCopy.exists());
}

TEST_F(Safety, DeleteRemovesALeftCopy)
{
    {
        RecoveryCopy left;
        left.write("{\\rtf1 old}", QString(), QDateTime::currentDateTime());
    } // its editor ended with the copy there
    dialogs.answers = {Answer::Delete};
    form.offerRecovery();
    EXPECT_TRUE(RecoveryCopy().leftCopies().empty());
    EXPECT_TRUE(QDir(recoveryFolder()).entryList({"*.rtf"}, QDir::Files).isEmpty());
}

} // namespace
} // namespace velmor::test
