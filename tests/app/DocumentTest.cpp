// The document commands on the real main window, the dialogs answered by script.

#include "DocumentFixture.h"
#include "RegionalFormats.h"
#include "StatusLine.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::test;

// --- new ----------------------------------------------------------------------

TEST_F(Documents, NewWithTheStampOptionStartsWithTheTimeAndDateLine)
{
    type("old text");
    saveAs(path("a.rtf"));
    form.item("textDateStampOnNew")->setChecked(true);
    const QString before = longTimeString(QDateTime::currentDateTime()) + "  " +
                           shortDateString(QDateTime::currentDateTime());
    form.item("fileNew")->trigger();
    const QString after = longTimeString(QDateTime::currentDateTime()) + "  " +
                          shortDateString(QDateTime::currentDateTime());

    const QString stamp = editor().lines().at(0);
    EXPECT_TRUE(stamp == before || stamp == after) << stamp.toStdString();
    EXPECT_EQ(editor().text(), stamp + "\r\n");
    EXPECT_EQ(editor().selStart(), editor().text().size());
    expectFlags({true, true, path("a.rtf"), NewFileCaption});
}

TEST_F(Documents, NewWithoutTheStampOptionGivesAnEmptyUntitledDocument)
{
    type("text");
    saveAs(path("a.rtf"));
    form.item("fileNew")->trigger();
    EXPECT_EQ(editor().text(), QString());
    EXPECT_TRUE(form.untitled);
    EXPECT_EQ(form.windowTitle(), NewFileCaption);
}

TEST_F(Documents, NewTypesInTheBaseFormatWhateverTheOldTextEndedWith)
{
    form.item("formatBold")->trigger();
    form.item("formatItalic")->trigger();
    type("bold italic");
    ASSERT_EQ(editor().selFontStyle(), fsBold | fsItalic);
    dialogs.answers = {Answer::No}; // the unsaved text is let go
    form.item("fileNew")->trigger();
    EXPECT_EQ(editor().selFontStyle(), 0);
    EXPECT_FALSE(form.toolButton("toolBold")->isDown());
    EXPECT_FALSE(form.toolButton("toolItalic")->isDown());
    type("plain");
    editor().selectAll();
    EXPECT_EQ(editor().selFontStyle(), 0);
    EXPECT_EQ(editor().selFontSize(), qRound(editor().font().pointSizeF()));
}

TEST_F(Documents, OpeningShowsTheLineCountAndAPlainTextFileTypesInTheBaseFont)
{
    const QString name = path("plain.txt");
    writeTestFile(name, "first\nsecond\nthird\n");
    open(name);
    EXPECT_FALSE(form.statusLine->simplePanel());
    EXPECT_EQ(form.statusLine->panelText(1), QStringLiteral("Строк в тексте: 3"));
    editor().selectAll();
    EXPECT_EQ(editor().selFontSize(), qRound(editor().font().pointSizeF()));
    EXPECT_EQ(editor().selFontName(), editor().font().family());
}

TEST_F(Documents, NewFromClipboardTakesTheClipboardAndStaysUntitled)
{
    type("old");
    saveAs(path("a.rtf"));
    QApplication::clipboard()->setText(QStringLiteral("из буфера"));
    form.item("fileNewFromClipboard")->trigger();
    EXPECT_EQ(editor().text(), QStringLiteral("из буфера"));
    expectFlags({true, true, path("a.rtf"), QStringLiteral("Zelta Quorix")});
}

// --- open ---------------------------------------------------------------------

TEST_F(Documents, OpeningAnRtfFileMakesItTheSaveTarget)
{
    const QString name = path("doc.rtf");
    writeTestFile(name, "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'cf\\'f0\\'e8}\\par second}");
    open(name);
    EXPECT_EQ(editor().text(), QStringLiteral("При\r\nsecond"));
    // What was just read is no unsaved change: closing now asks nothing.
    expectFlags({false, false, name, fileCaption(name)});
    EXPECT_EQ(dialogs.fileDialogsShown.back().filter,
              QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt|Все файлы|*.*"));
    EXPECT_TRUE(dialogs.informations.isEmpty());

    // The load is not undoable back into the empty document.
    editor().undo();
    EXPECT_EQ(editor().text(), QStringLiteral("При\r\nsecond"));

    // Save writes the opened file without asking.
    type("x");
    form.item("fileSave")->trigger();
    EXPECT_TRUE(readTestFile(name).startsWith("{\\rtf"));
    EXPECT_FALSE(form.modified);
}

TEST_F(Documents, RtfThatCannotBeGivenBackStaysUntitledWithANameBesideItOffered)
{
    // What the notice says first, for a cut file and for dropped content.
    const std::pair<QByteArray, const char*> notices[] = {
        {"{\\rtf1 text{\\b bold",
         "Файл повреждён или обрезан: показано то, что удалось прочитать."},
        {"{\\rtf1 text{\\footnote a}{\\footnote b}}",
         "Часть содержимого файла редактор не показывает и не сохраняет: сноски (2)."},
    };
    for (const auto& [content, says] : notices) {
        const QString lossy = path("lossy.rtf");
        writeTestFile(lossy, content);
        dialogs.informations.clear();
        open(lossy);
        ASSERT_EQ(dialogs.informations.size(), 1);
        EXPECT_TRUE(dialogs.informations[0].startsWith(QString::fromUtf8(says)))
            << dialogs.informations[0].toStdString();
    }
    dialogs.informations.clear();

    const QString name = path("picture.rtf");
    const QByteArray bytes = "{\\rtf1 text{\\pict\\wmetafile8 0100}}";
    writeTestFile(name, bytes);
    open(name);
    const QString copy = path("picture (копия).rtf");
    expectFlags({true, false, copy, fileCaption(name)});
    EXPECT_EQ(dialogs.informations.size(), 1);
    EXPECT_EQ(editor().text(), QStringLiteral("text"));

    // Save asks for a name, offering the one beside; cancelling writes nothing.
    type("x");
    dialogs.files.push_back(QString());
    form.item("fileSave")->trigger();
    EXPECT_EQ(dialogs.fileDialogsShown.back().fileName, copy);
    EXPECT_EQ(readTestFile(name), bytes);

    // The original is replaced only when the replace question is answered Да.
    dialogs.files = {name, name};
    dialogs.answers = {Answer::No, Answer::Yes};
    form.item("fileSave")->trigger();
    EXPECT_EQ(dialogs.replaceQuestions, QStringList({name, name}));
    EXPECT_NE(readTestFile(name), bytes);
    expectFlags({false, false, name, fileCaption(name)});
}

TEST_F(Documents, OpenThatFailsOrIsCancelledLeavesTheDocumentAlone)
{
    type("keep me");
    QDir(dir.path()).mkdir("folder");
    const QString huge = path("huge.txt");
    writeTestFile(huge, "");
    QFile::resize(huge, 257 * 1024 * 1024);
    const QString names[] = {QString(), path("missing.rtf"), path("folder"), huge};
    for (const QString& name : names) {
        // The text may go, says the user; the open then fails or is cancelled.
        dialogs.answers.push_back(Answer::No);
        open(name);
        EXPECT_EQ(editor().text(), QStringLiteral("keep me"));
        expectFlags({true, true, QString(), QStringLiteral("Zelta Velmor")});
    }
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_TRUE(dialogs.errors[0].contains(path("missing.rtf")));
    EXPECT_TRUE(dialogs.errors[2].contains("256 МБ"));
}

// A big file: Esc pressed while it opens gives the open up and the document
// stays; opened to the end, it shows at once and the line count follows when
// the layout, which runs in the background, has reached its end.
TEST_F(Documents, BigFileOpenCanBeGivenUpAndCountsItsLinesWhenLaidOut)
{
    type("keep me");
    // Both opens are told to let the unsaved text go; the first is given up.
    dialogs.answers = {Answer::No, Answer::No};
    const QString big = path("big.txt");
    writeTestFile(big, QByteArray("line text\r\n").repeated(15000));
    QCoreApplication::postEvent(editor().control(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    open(big);
    EXPECT_EQ(editor().text(), QStringLiteral("keep me"));
    expectFlags({true, true, QString(), QStringLiteral("Zelta Velmor")});
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("Открытие файла отменено"));

    open(big);
    EXPECT_EQ(editor().documentEnd(), 15000 * 11 - 2);
    EXPECT_EQ(form.statusLine->panelText(1), QStringLiteral("Строк в тексте: …"));
    const QString counted = QStringLiteral("Строк в тексте: 15000");
    for (QDeadlineTimer bound(60000);
         !bound.hasExpired() && form.statusLine->panelText(1) != counted;)
        QTest::qWait(20);
    EXPECT_EQ(form.statusLine->panelText(1), counted);
    EXPECT_EQ(form.statusLine->panelText(2), QStringLiteral(" Кол:0 Ст:0"));
}

// A file too big to build at once shows its first part while the rest comes
// in, and the user may type meanwhile. Esc then gives the open up: the
// document, its caption and its unsaved state come back as they were.
TEST_F(Documents, OpenGivenUpAfterItsFirstScreenLeavesThePreviousDocumentAsItWas)
{
    type("keep me");
    dialogs.answers = {Answer::No}; // the unsaved text is let go
    const QString big = path("big.txt");
    writeTestFile(big, QByteArray("line text\r\n").repeated(120000));
    open(big);
    ASSERT_TRUE(form.opening());
    EXPECT_EQ(form.windowTitle(), fileCaption(big));
    EXPECT_LT(editor().documentEnd(), 120000 * 11 - 2);
    type("x");
    QTest::keyClick(editor().control(), Qt::Key_Escape);
    for (QDeadlineTimer bound(10000); !bound.hasExpired() && form.opening();)
        QTest::qWait(10);
    EXPECT_FALSE(form.opening());
    EXPECT_EQ(editor().text(), QStringLiteral("keep me"));
    expectFlags({true, true, QString(), QStringLiteral("Zelta Velmor")});
    EXPECT_EQ(form.statusLine->simpleText(), QStringLiteral("Открытие файла отменено"));
}

// Save waits for the rest of a file being opened and writes all of it, with
// what was typed meanwhile; autosave writes no half of it meanwhile.
TEST_F(Documents, SaveWhileABigFileOpensWaitsForTheRestAndWritesAllOfIt)
{
    const QString small = path("small.txt");
    writeTestFile(small, "small\r\n");
    open(small);
    const QString big = path("big.txt");
    const QByteArray content = QByteArray("line text\r\n").repeated(120000);
    writeTestFile(big, content);
    open(big);
    ASSERT_TRUE(form.opening());
    type("new ");
    EXPECT_TRUE(form.modified);
    form.autosaveTick();
    EXPECT_EQ(readTestFile(small), QByteArray("small\r\n"));
    EXPECT_EQ(readTestFile(big), content);

    form.item("fileSave")->trigger();
    EXPECT_FALSE(form.opening());
    EXPECT_EQ(readTestFile(big), "new " + content);
    expectFlags({false, false, big, fileCaption(big)});
    // The history starts with the whole file: what was typed meanwhile stays.
    EXPECT_FALSE(editor().document()->isUndoAvailable());
}

// --- save and save as -----------------------------------------------------------

TEST_F(Documents, SaveOfAnUntitledDocumentRunsSaveAs)
{
    form.item("fileNew")->trigger();
    type("text");
    dialogs.files.push_back(QString());
    form.item("fileSave")->trigger();
    ASSERT_EQ(dialogs.fileDialogsShown.size(), 1u);
    const FileDialogState& shown = dialogs.fileDialogsShown[0];
    EXPECT_EQ(shown.filter, QStringLiteral("Документ RTF|*.rtf|Текстовый документ|*.txt"));
    EXPECT_EQ(shown.defaultExt, QStringLiteral("rtf"));
    EXPECT_EQ(shown.filterIndex, 1);
    // Cancelled: nothing written, the text still counts as unsaved.
    expectFlags({true, true, QString(), NewFileCaption});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Documents, SaveAsWritesRtfWhateverTheExtensionAndBecomesTheTarget)
{
    type("Привет");
    const QString name = path("notes.txt");
    saveAs(name);
    const QByteArray written = readTestFile(name);
    EXPECT_TRUE(written.startsWith("{\\rtf1")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\u1055\\'cf\\u1088\\'f0\\u1080\\'e8\\u1074\\'e2\\u1077\\'e5"
                                 "\\u1090\\'f2"))
        << written.toStdString();
    expectFlags({false, false, name, fileCaption(name)});

    // Save then writes there without a dialog.
    type("!");
    form.setWindowTitle("other");
    form.item("fileSave")->trigger();
    EXPECT_EQ(dialogs.fileDialogsShown.size(), 1u);
    EXPECT_TRUE(readTestFile(name).contains("\\'f2!"));
    expectFlags({false, false, name, fileCaption(name)});
}

TEST_F(Documents, ASaveThatFailsChangesNothingAndKeepsTheOldFile)
{
    type("first");
    const QString name = path("doc.rtf");
    saveAs(name);
    const QByteArray old = readTestFile(name);
    type(" and more");
    writeTestFile(path("plain"), "x");

    // Save As to a place that cannot hold a file, or to a full disk.
    for (const QString& target : {path("plain/doc.rtf"), QStringLiteral("/dev/full")}) {
        saveAs(target);
        expectFlags({false, true, name, fileCaption(name)});
    }
    // Save over the target while the disk is full.
    {
        const FileSizeLimit full(16);
        form.item("fileSave")->trigger();
    }
    expectFlags({false, true, name, fileCaption(name)});
    EXPECT_EQ(readTestFile(name), old);

    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_TRUE(dialogs.errors[0].contains(path("plain/doc.rtf")));
    EXPECT_TRUE(dialogs.errors[1].contains("на диске нет места"));
    EXPECT_TRUE(dialogs.errors[2].contains(name));
}

TEST_F(Documents, SavedDocumentReopensWithItsTextAndFormatting)
{
    type("plain ");
    editor().setSelFontStyle(fsBold);
    type("жирный");
    const QString name = path("round.rtf");
    saveAs(name);
    form.item("fileNew")->trigger();
    open(name);
    EXPECT_EQ(editor().text(), QStringLiteral("plain жирный"));
    editor().setSelStart(7);
    editor().setSelLength(3);
    EXPECT_EQ(editor().selFontStyle() & fsBold, fsBold);
    editor().setSelStart(0);
    editor().setSelLength(3);
    EXPECT_EQ(editor().selFontStyle() & fsBold, 0);
}

// --- plain-text save ------------------------------------------------------------

TEST_F(Documents, PlainTextSaveWritesTheLinesEachEndedByCrLf)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"", "\r\n"},
        {"ab\r\ncd", "ab\r\ncd\r\n"},
        {QStringLiteral("Привет"), "\xcf\xf0\xe8\xe2\xe5\xf2\r\n"},
        // A character Windows-1251 cannot hold: UTF-8 with a byte-order mark.
        {QStringLiteral("€ и ü"), "\xef\xbb\xbf\xe2\x82\xac \xd0\xb8 \xc3\xbc\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        editor().setText(c.text);
        const QString name = path(QStringLiteral("plain%1.txt").arg(n++));
        savePlainText(name);
        EXPECT_EQ(readTestFile(name), c.bytes) << c.text.toStdString();
    }
    expectQuestion(
        dialogs.questions.at(0),
        {QStringLiteral("При прямом сохранении текста форматирование будет потеряно. Продолжить?"),
         MessageKind::Warning, Buttons::YesNo, Answer::Yes, Answer::No});
}

TEST_F(Documents, PlainTextSaveLeavesTheDocumentStateAlone)
{
    type("text");
    const QString target = path("doc.rtf");
    saveAs(target);
    type("!");
    form.setWindowTitle("mine");
    savePlainText(path("copy.txt"));
    EXPECT_EQ(readTestFile(path("copy.txt")), QByteArray("text!\r\n"));
    // Not the save target: Save must not put RTF over the plain text just written.
    expectFlags({false, true, target, QStringLiteral("mine")});
    form.item("fileSave")->trigger();
    EXPECT_EQ(readTestFile(path("copy.txt")), QByteArray("text!\r\n"));
}

TEST_F(Documents, PlainTextSaveDeclinedOrCancelledWritesNothing)
{
    type("text");
    dialogs.answers.push_back(Answer::No);
    run(&MainWindow::savePlainText);
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());

    dialogs.answers.push_back(Answer::Yes);
    dialogs.files.push_back(QString());
    run(&MainWindow::savePlainText);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Documents, PlainTextSaveThatCannotCreateTheFileSaysSo)
{
    writeTestFile(path("plain"), "x");
    type("text");
    dialogs.answers = {Answer::Yes, Answer::Ok};
    dialogs.files.push_back(path("plain/copy.txt"));
    run(&MainWindow::savePlainText);
    ASSERT_EQ(dialogs.questions.size(), 2u);
    expectQuestion(dialogs.questions[1], {QStringLiteral("Не могу сохранить файл!"),
                                          MessageKind::Error, Buttons::Ok, Answer::Ok, Answer::Ok});
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // A failure while writing is the platform's error instead.
    savePlainText("/dev/full");
    EXPECT_EQ(dialogs.questions.size(), 3u);
    EXPECT_EQ(dialogs.errors.size(), 1);
}
