/*
 * Exercises the chain from a live QTextDocument to a recovery file on disk. The mirror tests edit
 * a document through cursors, turn a snapshot of the mirror into an rtf::Document and compare it
 * with a fresh readDocument of the same document, which serves as the reference. The tests on the
 * Recovery fixture go on to files: RecoveryCopy writes, finds, adopts and discards copies in a
 * folder, and RecoveryWriter puts the mirrored document into such a copy after a pause. Each stage
 * works on the one before it, so document, mirror, copy and writer are declared in that order and
 * destroyed in reverse. Several tests depend on when the event loop runs, because slices are read
 * and timers fire there.
 */
#include "DocumentMirror.h"
#include "EditorSurface.h"
#include "Reader.h"
#include "RecoveryCopy.h"
#include "RecoveryWriter.h"
#include "RtfBridge.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace velmor;

namespace {

// An editing surface with the control it works on. The surface is built from the control's
// address, so the control has to stay the first member: it is constructed before the surface and
// destroyed after it.
struct Editor
{
    EditorControl control;
    EditorSurface surface{&control};
};

// The mirror follows every kind of change paragraph by paragraph and ends up
// as reading the whole document would.
TEST(DocumentMirror, FollowsEveryKindOfChange)
{
    Editor editor;
    QTextDocument* doc = editor.surface.document();
    editor.surface.setText(QStringLiteral("один\r\nдва\r\nтри\r\nчетыре"));
    DocumentMirror mirror(*doc);
    // Takes a new snapshot on each call, so it tells whether the mirror is up to date at that
    // moment.
    const auto matches = [&] {
        return DocumentMirror::toDocument(mirror.snapshot()) == readDocument(*doc);
    };
    // The steps run in this order on one document, each starting from what the step before left.
    // The positions and the undo steps count on that, so a step added or moved changes what the
    // later ones do.
    const std::vector<std::pair<const char*, std::function<void(QTextCursor&)>>> edits = {
        {"typing",
         [](QTextCursor& c) {
             c.setPosition(2);
             c.insertText(QStringLiteral("x"));
         }},
        {"a paragraph break",
         [](QTextCursor& c) {
             c.setPosition(6);
             c.insertBlock();
         }},
        {"text with breaks",
         [](QTextCursor& c) {
             c.setPosition(1);
             c.insertText(QStringLiteral("a\nb\nc"));
         }},
        {"removal across paragraphs",
         [](QTextCursor& c) {
             // With each line of the text as a paragraph, the steps above leave "оa", "b",
             // "cдxин", an empty paragraph and "два" at positions 0, 3, 5, 11 and 12. Removing 3
             // to 14 takes three paragraph breaks along and leaves just "а" of those last four.
             c.setPosition(3);
             c.setPosition(14, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"bold",
         [](QTextCursor& c) {
             c.setPosition(0);
             c.setPosition(4, QTextCursor::KeepAnchor);
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             c.mergeCharFormat(bold);
         }},
        {"alignment",
         [](QTextCursor& c) {
             QTextBlockFormat centre;
             centre.setAlignment(Qt::AlignHCenter);
             c.setPosition(0);
             c.mergeBlockFormat(centre);
         }},
        {"everything at once",
         [](QTextCursor& c) {
             // Inserting over a selection replaces it as one undo step, so the first undo below
             // brings back the whole former text at once.
             c.select(QTextCursor::Document);
             c.insertText(QStringLiteral("новое\nцелое"));
         }},
        {"undo", [doc](QTextCursor&) { doc->undo(); }},
        {"undo again", [doc](QTextCursor&) { doc->undo(); }},
        {"redo", [doc](QTextCursor&) { doc->redo(); }},
        {"end of the document",
         [](QTextCursor& c) {
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("\nконец"));
         }},
    };
    for (const auto& [what, edit] : edits) {
        // A new cursor stands at position 0 with nothing selected, so no step inherits a position
        // or a selection from another.
        QTextCursor cursor(doc);
        edit(cursor);
        // Compared after each step, not just at the end, so the name printed first is that of the
        // change the mirror lost track of.
        EXPECT_TRUE(matches()) << what;
    }
}

// A long document is read in slices while the window answers; changes that
// come meanwhile, before, across or after what is read so far, end up in the
// mirror as reading the whole document would.
TEST(DocumentMirror, ReadsALongDocumentInSlicesThroughChanges)
{
    // 220 characters a paragraph, which over 4000 paragraphs with their numbers and breaks makes
    // 898890 characters, too many for the mirror to have read by the time its constructor returns.
    const QString paragraph = QString(QStringLiteral("слово word ")).repeated(20);
    QStringList paragraphs;
    for (int i = 0; i < 4000; ++i)
        paragraphs << paragraph + QString::number(i);
    Editor editor; // only a document that is laid out reports its changes
    QTextDocument& doc = *editor.surface.document();
    QTextCursor(&doc).insertText(paragraphs.join(u'\n'));
    // Taken once, before any edit, and still used in the second round on the shortened document.
    // It is 898890 / 2 = 449445; the first round leaves 450450 characters, so the position is
    // still inside the text then.
    const int middle = doc.characterCount() / 2;

    // A cursor starts at 0, so the edits that set no position happen at the beginning, where the
    // reading has already been. The edits at the middle fall into text not reached yet, and the
    // removal spans the two.
    const std::vector<std::pair<const char*, std::function<void(QTextCursor&)>>> edits = {
        {"typing where it is read", [](QTextCursor& c) { c.insertText(QStringLiteral("x")); }},
        {"typing where it is not",
         [&](QTextCursor& c) {
             c.setPosition(middle);
             c.insertText(QStringLiteral("y\nz"));
         }},
        {"removal across where the reading is",
         [&](QTextCursor& c) {
             c.setPosition(1000);
             // Removes 449445 - 1000 = 448445 characters, about half of the document in the first
             // round and nearly all of it in the second.
             c.setPosition(middle, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"a paragraph break at the start", [](QTextCursor& c) { c.insertBlock(); }},
    };
    // The first round makes all its edits before the event loop runs again; the second lets the
    // loop run after each edit, so reading and changes alternate. The second mirror starts on the
    // document as the first round left it.
    for (const bool readOnFirst : {false, true}) {
        DocumentMirror mirror(doc);
        // Guards the point of the test: with a mirror that is complete from the start, no edit
        // would meet a half-read document.
        ASSERT_FALSE(mirror.complete());
        for (const auto& [what, edit] : edits) {
            QTextCursor cursor(&doc);
            edit(cursor);
            if (readOnFirst)
                QCoreApplication::processEvents();
        }
        // The slices arrive through the event loop, so the loop is turned by hand until the mirror
        // is complete. The five seconds make a mirror that never gets there fail the check below
        // instead of hanging the run.
        QElapsedTimer bound;
        bound.start();
        while (!mirror.complete() && bound.elapsed() < 5000)
            QCoreApplication::processEvents();
        EXPECT_TRUE(mirror.complete());
        EXPECT_TRUE(DocumentMirror::toDocument(mirror.snapshot()) == readDocument(doc))
            << readOnFirst;
    }
}

// A long document the mirror comes back to, as undo brings back the document
// a whole-text step replaced, is not read again, unless it changed meanwhile.
TEST(DocumentMirror, KeepsWhatItReadOfADocumentItComesBackTo)
{
    // 30000 lines of 12 characters, 360000 in all.
    const QString text = QString(QStringLiteral("строка line\n")).repeated(30000);
    Editor editor;
    QTextDocument& first = *editor.surface.document();
    QTextCursor(&first).insertText(text);
    QTextDocument second;
    QTextCursor(&second).insertText(QStringLiteral("другой"));
    DocumentMirror mirror(first);
    // The event loop is not run in this test, so it is the snapshot that gets the document read to
    // its end. The check of complete() after coming back relies on that, as it does not wait.
    const DocumentMirror::Snapshot before = mirror.snapshot();

    mirror.follow(second);
    mirror.follow(first);
    ASSERT_TRUE(mirror.complete());
    const DocumentMirror::Snapshot again = mirror.snapshot();
    ASSERT_EQ(again.size(), before.size());
    // Looking at the first and the last paragraph covers both ends of the document, so a reading
    // begun anew or broken off part way would show.
    EXPECT_EQ(again.front(), before.front()); // the same paragraphs, not read anew
    EXPECT_EQ(again.back(), before.back());

    // This time the document changes while the mirror follows the other one. What was kept of it
    // is then out of date, so the content is compared with a fresh reading instead of with the old
    // snapshot.
    mirror.follow(second);
    QTextCursor(&first).insertText(QStringLiteral("новое "));
    mirror.follow(first);
    EXPECT_TRUE(DocumentMirror::toDocument(mirror.snapshot()) == readDocument(first));
}

// A recovery copy of a document with lists and pictures keeps them, through edits.
TEST(DocumentMirror, KeepsListsAndPictures)
{
    // A real PNG, encoded in memory, so that Qt can decode it and its bytes can be compared after
    // the trip through the document.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    rtf::Document model;
    // Lists and pictures are numbered from 1 in the formats: list 2 is the last of the two entries
    // in model.lists, and picture 1 is pictures[0].
    rtf::Paragraph item{{.list = 1}, {{u"first", {}}}};
    rtf::Paragraph nested{{.list = 1, .listLevel = 1}, {{u"nested", {}}}};
    rtf::Paragraph bullet{{.list = 2}, {{u"dot", {}}}};
    const std::u16string picture(1, rtf::PictureCharacter);
    // The same item stands before and after the nested one, so the list has to continue across a
    // deeper level. The one picture is used in two paragraphs, once amid text and once alone.
    model.paragraphs = {{{}, {{u"intro", {}}}},
                        item,
                        nested,
                        item,
                        bullet,
                        {{}, {{u"see ", {}}, {picture, {.picture = 1}}, {u" twice", {}}}},
                        {{}, {{picture, {.picture = 1}}}}};
    model.lists = {{{{rtf::ListNumbering::Decimal, 1, u"", u"."},
                     {rtf::ListNumbering::LowerLetter, 1, u"", u")"}}},
                   {{{rtf::ListNumbering::Bullet, 1, u"•", u""}}}};
    model.pictures = {
        {rtf::PictureFormat::Png, std::string(png.constData(), png.size()), 600, 300}};

    Editor editor;
    QTextDocument* doc = editor.surface.document();
    fillDocument(*doc, model);
    DocumentMirror mirror(*doc);
    // Run after each edit. The picture count has to stay at one although two runs may show it: a
    // mirror that collects pictures per paragraph must still merge them into one entry.
    const auto check = [&](const char* what) {
        const rtf::Document copy = DocumentMirror::toDocument(mirror.snapshot());
        EXPECT_EQ(copy, readDocument(*doc)) << what;
        EXPECT_FALSE(copy.lists.empty()) << what;
        EXPECT_EQ(copy.pictures.size(), 1u) << what;
    };
    check("as filled");
    // Equality with readDocument would not notice a loss that happens in both readings, so a few
    // facts are also checked against the model itself.
    const rtf::Document filled = DocumentMirror::toDocument(mirror.snapshot());
    EXPECT_EQ(filled.pictures[0].bytes, model.pictures[0].bytes);
    EXPECT_EQ(filled.paragraphs[3].list, filled.paragraphs[1].list);
    EXPECT_EQ(filled.paragraphs[2].listLevel, 1);

    // Block 1 is the first list item. A block inserted at its end takes over its format and list,
    // and it moves each later block down by one, so the paragraph with "see " goes from number 5
    // to 6.
    QTextCursor cursor(doc->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock(); // a new item of the list
    cursor.insertText(QStringLiteral("added"));
    check("an item added");
    // Four characters in is just after "see ", right before the picture. The break there makes
    // block 7 start with the picture and moves the paragraph holding nothing but a picture from 7
    // to 8.
    cursor.setPosition(doc->findBlockByNumber(6).position() + 4);
    cursor.insertBlock(); // the picture starts a paragraph of its own
    check("a paragraph break before a picture");
    cursor.setPosition(doc->findBlockByNumber(8).position());
    // A length of 2 is the picture character and the paragraph's separator, which confirms that
    // block 8 is the one meant before its content is removed.
    ASSERT_EQ(doc->findBlockByNumber(8).length(), 2);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The picture is still used in block 7, so the copy must go on holding it.
    check("one of the pictures removed");
    doc->undo();
    check("undo");

    // An image the document holds as a decoded resource, as pasted ones are.
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted")), image);
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(QStringLiteral("pasted"));
    const rtf::Document copy = DocumentMirror::toDocument(mirror.snapshot());
    EXPECT_EQ(copy, readDocument(*doc));
    // The pasted image has the same pixels as the first picture but is a resource of its own, so
    // it counts as a second entry.
    EXPECT_EQ(copy.pictures.size(), 2u);
}

// A recovery copy holds a table's cells as paragraphs of their own: their text
// is all there, in reading order, also after typing in a cell.
TEST(DocumentMirror, KeepsTheTextOfTableCells)
{
    // The table has two rows of two cells between the paragraphs x and y.
    Editor editor;
    QTextDocument* doc = editor.surface.document();
    fillDocument(*doc, rtf::readDocument(R"({\rtf1 x\par\trowd\cellx900\cellx1800\intbl a\cell)"
                                         R"( b\cell\row\intbl c\cell d\cell\row\pard y\par})")
                           .document);
    DocumentMirror mirror(*doc);
    QTextCursor cursor(doc);
    // toRawText gives one character for each document position, the table's own markers included,
    // so an index into it can be used as a cursor position. One past the "c" is still inside that
    // cell.
    cursor.setPosition(int(editor.surface.document()->toRawText().indexOf(QLatin1Char('c'))) + 1);
    cursor.insertText(QStringLiteral("!"));
    std::u16string text;
    for (const rtf::Paragraph& paragraph :
         DocumentMirror::toDocument(mirror.snapshot()).paragraphs) {
        // The slash goes before each paragraph, so an extra empty paragraph or two cells run
        // together would show in the result as well as a wrong order.
        text += u'/';
        for (const rtf::Run& run : paragraph.runs)
            text += run.text;
    }
    EXPECT_EQ(text, u"/x/a/b/c!/d/y");
}

// Gives each test a temporary folder of its own, deleted with the fixture. The path for the copies
// lies inside it and is not created here, so RecoveryCopy starts without a folder.
class Recovery : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString recovery() const { return folder.filePath(QStringLiteral("recovery")); }
};

TEST_F(Recovery, ACopyIsOfferedOnlyWhenItsEditorIsGone)
{
    // An editor that wrote a copy and was killed.
    const pid_t child = ::fork();
    // SIGKILL ends the child without running destructors, so its copy stays on disk as after a
    // crash. It also keeps the child from returning into the test runner and running the remaining
    // tests a second time.
    if (child == 0) {
        RecoveryCopy copy(recovery());
        copy.write("{\\rtf1 killed}", QStringLiteral("/home/u/отчёт.rtf"),
                   QDateTime(QDate(2026, 12, 16), QTime(5, 30)));
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the child died from a signal; had it ended in the normal way, the rest would not
    // be about a killed editor.
    ASSERT_TRUE(WIFSIGNALED(status));

    // A second copy in the same folder whose owner is alive. It must not be offered, which is why
    // exactly one copy is expected below.
    RecoveryCopy running(recovery());
    running.write("{\\rtf1 running}", QString(), QDateTime::currentDateTime());
    RecoveryCopy starting(recovery());
    const std::vector<LeftCopy> left = starting.leftCopies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].originalName, QStringLiteral("/home/u/отчёт.rtf"));
    EXPECT_EQ(left[0].written, QDateTime(QDate(2026, 12, 16), QTime(5, 30)));
    QFile rtf(left[0].rtfFile);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf.readAll(), QByteArray("{\\rtf1 killed}"));

    // Taken over, it is this editor's and offered to nobody else.
    starting.adopt(left[0]);
    EXPECT_TRUE(starting.exists());
    // A newcomer sees neither the running editor's copy nor the adopted one, as both have a living
    // owner now.
    EXPECT_TRUE(RecoveryCopy(recovery()).leftCopies().empty());
    starting.discard();
    EXPECT_FALSE(starting.exists());
}

TEST_F(Recovery, TheWriterWritesAfterAPauseAndDiscardsWhenClean)
{
    Editor editor;
    editor.surface.setText(QStringLiteral("текст"));
    DocumentMirror mirror(*editor.surface.document());
    RecoveryCopy copy(recovery());
    RecoveryWriter writer(mirror, copy);
    writer.setOriginalName(QStringLiteral("/tmp/a.rtf"));
    // One millisecond in place of the normal pause, so the test need not sit through it.
    writer.pauseTimer->setInterval(1);
    writer.documentChanged();
    // A change merely starts the pause. The timer needs the event loop to fire, and the loop has
    // not run since, so nothing can be on disk yet.
    EXPECT_FALSE(copy.exists());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // qWaitFor runs the event loop between calls, which lets the timer fire; waiting for
            // the writes then makes sure a write under way has ended before its file is looked
            // for.
            writer.waitForWrites();
            return copy.exists();
        },
        5000));
    QFile rtf(copy.rtfFile());
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtf.readAll();
    // The reader gets a view into bytes, with the length passed along, so bytes has to stay alive
    // during the call.
    const rtf::ReadResult read =
        rtf::readDocument(std::string_view(bytes.constData(), bytes.size()));
    EXPECT_EQ(read.document, readDocument(*editor.surface.document()));
    // Once the document has nothing unsaved, the copy must be gone at once, without another pause.
    writer.documentClean();
    EXPECT_FALSE(copy.exists());
}

} // namespace
