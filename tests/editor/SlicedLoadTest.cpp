// A big file opened in parts, its rest appended in slices, on the editor alone.

#include "SlicedLoad.h"
#include "EditorSurface.h"
#include "FileFaults.h"
#include "RtfBridge.h"
#include "Writer.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::test;

namespace {

// Each test gets a temporary folder of its own, removed together with the fixture.
class SlicedLoading : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
};

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Over the size that is built whole: formatted runs, aligned paragraphs,
// soft line breaks, and far into the file a list and a picture, whose
// tables the reader knows only at its end.
std::string bigRtf()
{
    rtf::Document model;
    rtf::CharFormat bold;
    bold.bold = true;
    bold.color = rtf::Color{200, 0, 0};
    rtf::CharFormat large;
    large.fontName = u"DejaVu Serif";
    large.sizeHalfPoints = 36;
    large.italic = true;
    // Lengths, alignments and breaks repeat in cycles of 7, 3 and 5, so places where a slice ends
    // can fall on many combinations. The soft break in each fifth paragraph makes 3200 more blocks
    // than there are paragraphs.
    for (int i = 0; i < 16000; ++i) {
        rtf::Paragraph paragraph;
        paragraph.alignment = i % 3 == 0 ? rtf::Alignment::Center : rtf::Alignment::Left;
        paragraph.runs = {{u"Строка номер " + std::u16string(i % 7 + 1, u'ж') + u" ", {}},
                          {u"жирно", bold},
                          {i % 5 == 0 ? u" и\u2028дальше крупно" : u" крупно", large}};
        model.paragraphs.push_back(std::move(paragraph));
    }
    rtf::List list;
    list.levels.push_back({});
    model.lists.push_back(list);
    // Four neighbouring paragraphs late in the file join the list, long after the first part has
    // been shown.
    for (int i = 12000; i < 12004; ++i)
        model.paragraphs[std::size_t(i)].list = 1;
    const QByteArray png = pngBytes();
    // 60 by 45 twips is 4 by 3 pixels at 15 twips a pixel, the picture's own size at 96 dpi.
    model.pictures.push_back({rtf::PictureFormat::Png, png.toStdString(), 60, 45});
    rtf::CharFormat picture;
    picture.picture = 1;
    model.paragraphs[13000].runs.push_back({std::u16string(1, rtf::PictureCharacter), picture});
    return rtf::writeDocument(model);
}

std::string bigText()
{
    std::string text;
    // Grows until it passes 1331200 bytes. Each hundredth line is empty, the first where i is 99,
    // and the text ends with a line break.
    for (int i = 0; text.size() < 1300 * 1024; ++i)
        text += i % 100 == 99 ? std::string("\r\n") : "Строка " + std::to_string(i) + "\tтекст\r\n";
    return text;
}

// Every block's text, block format and fragments with their formats.
void expectSameDocuments(const QTextDocument& whole, const QTextDocument& sliced)
{
    // The text and the block count come first and stop the helper on a difference, because the
    // walk below moves through both documents in step and watches for the end of just one.
    ASSERT_EQ(sliced.toRawText(), whole.toRawText());
    ASSERT_EQ(sliced.blockCount(), whole.blockCount());
    // Compares the models read from the two, which also covers which list and level a paragraph
    // belongs to.
    EXPECT_EQ(readDocument(sliced), readDocument(whole));
    for (QTextBlock a = whole.begin(), b = sliced.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        ASSERT_EQ(a.blockFormat(), b.blockFormat()) << a.blockNumber();
        ASSERT_EQ(a.charFormat(), b.charFormat()) << a.blockNumber();
        // The list objects belong to different documents and cannot be equal, so this just asks
        // whether both blocks are in a list.
        ASSERT_EQ(bool(a.textList()), bool(b.textList())) << a.blockNumber();
        auto x = a.begin(), y = b.begin();
        for (; !x.atEnd() && !y.atEnd(); ++x, ++y) {
            ASSERT_EQ(x.fragment().text(), y.fragment().text()) << a.blockNumber();
            ASSERT_EQ(x.fragment().charFormat(), y.fragment().charFormat()) << a.blockNumber();
        }
        // The loop ends with the shorter block, so fragments left over on one side are caught
        // here.
        ASSERT_TRUE(x.atEnd() && y.atEnd()) << a.blockNumber();
    }
}

} // namespace

TEST_F(SlicedLoading, AFileOpenedInSlicesEqualsTheFileOpenedWhole)
{
    const struct
    {
        const char* name;
        std::string bytes;
        bool rtf;
    } cases[] = {{"big.rtf", bigRtf(), true}, {"big.txt", bigText(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = path(c.name);
        writeTestFile(name, QByteArray::fromStdString(c.bytes));
        // At or below this size the file would be built whole and the test would compare two equal
        // paths.
        ASSERT_GT(c.bytes.size(), SlicedLoad::WholeFileBytes);

        EditorControl wholeControl;
        EditorSurface whole(&wholeControl);
        // The reference: the same file loaded in one go into an editor of its own.
        const LoadedFile wholeFile = whole.lines().loadFromFile(name);

        EditorControl slicedControl;
        EditorSurface sliced(&slicedControl);
        slicedControl.show();
        // Some earlier content, so the comparison would also show any of it left in the loaded
        // document.
        sliced.setText("before");
        SlicedLoad load(sliced, name);
        load.showFirstPart({});
        ASSERT_TRUE(load.shown());
        ASSERT_FALSE(load.complete());
        // Shows that only a part is in at this point, so the rest really has to be appended later.
        EXPECT_LT(sliced.documentEnd(), whole.documentEnd());
        // Some slices from the event loop, then the rest at once.
        QTest::qWait(50);
        load.finish({});
        ASSERT_TRUE(load.complete());
        EXPECT_EQ(load.loaded().rtf, c.rtf);
        EXPECT_EQ(load.loaded().keptWhole(), wholeFile.keptWhole());
        EXPECT_EQ(load.loaded().lineEnds, wholeFile.lineEnds);
        EXPECT_EQ(load.loaded().encoding, wholeFile.encoding);
        expectSameDocuments(*whole.document(), *sliced.document());
        // The history starts with the whole file in.
        EXPECT_FALSE(sliced.document()->isUndoAvailable());
        // Typing must be undoable again, in case recording was left switched off after the load.
        sliced.control()->textCursor().insertText("x");
        EXPECT_TRUE(sliced.document()->isUndoAvailable());
    }
}

TEST_F(SlicedLoading, GivenUpAfterTheFirstPartTheOldDocumentComesBackWithItsHistoryAndCaret)
{
    const QString name = path("big.txt");
    writeTestFile(name, QByteArray::fromStdString(bigText()));
    EditorControl control;
    EditorSurface editor(&control);
    control.show();
    // Put in as an edit and not with setText, so the old document has one step to undo, which is
    // used at the end to prove its history came back.
    editor.replaceSelection("old text");
    // Selects "d t", three characters from position 2.
    editor.setSelStart(2);
    editor.setSelLength(3);
    QTextDocument* old = editor.document();

    SlicedLoad load(editor, name);
    load.showFirstPart({});
    // The first part is shown in a document of its own while the old one is set aside, so giving
    // up can put the same object back.
    ASSERT_NE(editor.document(), old);
    // The user types into the part shown; the rest keeps coming after it.
    editor.control()->textCursor().insertText("typed");
    QTest::qWait(30);
    // The typed text goes away with the document it was typed into, so nothing of it is expected
    // below.
    load.cancel();

    EXPECT_EQ(editor.document(), old);
    EXPECT_EQ(editor.text(), QStringLiteral("old text"));
    EXPECT_EQ(editor.selStart(), 2);
    EXPECT_EQ(editor.selLength(), 3);
    editor.undo();
    EXPECT_EQ(editor.text(), QString());
    // No slice comes any more.
    QTest::qWait(30);
    EXPECT_EQ(editor.document(), old);
}

TEST_F(SlicedLoading, TextTypedWhileTheRestComesInStaysWhereItWasTyped)
{
    const QString name = path("big.txt");
    const std::string bytes = bigText();
    writeTestFile(name, QByteArray::fromStdString(bytes));
    EditorControl control;
    EditorSurface editor(&control);
    control.show();
    SlicedLoad load(editor, name);
    load.showFirstPart({});
    editor.setSelStart(0);
    editor.control()->textCursor().insertText("typed ");
    // A caret at the end of what is in stays there, not pushed along by the slices.
    const int end = editor.documentEnd();
    editor.setSelStart(end);
    QTest::qWait(50);
    EXPECT_EQ(editor.selStart(), end);
    load.finish({});

    const QString text = editor.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("typed Строка 0\tтекст\r\n")));
    // Lengths are counted in UTF-16 units, not in the bytes of the file. The two taken off are the
    // file's last \r\n, which is not part of the text the editor returns, and the six added are
    // "typed ".
    EXPECT_EQ(text.size(), QString::fromUtf8(bytes).size() - 2 + 6);
}
