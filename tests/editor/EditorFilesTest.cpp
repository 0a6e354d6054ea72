// Loading and saving the editor's document, on the editor alone.

#include "CorpusDir.h"
#include "EditorSurface.h"
#include "FileFaults.h"
#include "PlatformError.h"
#include "QtPrinters.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::test;

namespace {

// Gives each test its own editor and temporary directory. The control is declared before the
// editor, which is given its address: members are destroyed in reverse order, so the control
// outlives the editor.
class EditorFiles : public ::testing::Test
{
protected:
    EditorControl control;
    EditorSurface editor{&control};
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(EditorFiles, LoadingIsOneChangeThatUndoCannotTakeBack)
{
    editor.setText("before");
    editor.setSelStart(3);
    const QString name = path("doc.txt");
    writeTestFile(name, "one\r\ntwo\rthree\nfour");
    // The spy is attached after the text is set up, so that the one change it counts is the load
    // alone.
    QSignalSpy changes(&editor, &EditorSurface::changed);

    const LoadedFile loaded = editor.lines().loadFromFile(name);
    EXPECT_FALSE(loaded.rtf);
    EXPECT_EQ(changes.count(), 1);
    // CRLF, a lone CR and a lone LF each end a line, and text() gives all three back as CRLF.
    EXPECT_EQ(editor.text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    EXPECT_EQ(editor.selStart(), 0);
    EXPECT_FALSE(editor.document()->isUndoAvailable());

    // Typing afterwards is undoable again.
    editor.control()->textCursor().insertText("x");
    EXPECT_TRUE(editor.document()->isUndoAvailable());
}

TEST_F(EditorFiles, LoadingReportsWhatTheRtfReaderDropped)
{
    struct Case
    {
        const char* bytes;
        bool rtf;
        bool whole;
    };
    // The picture in the second sample is dropped, so that file is RTF but not kept whole. The
    // last sample has the RTF opening only further on: it is loaded as plain text, and keptWhole()
    // is false for it too.
    const Case cases[] = {
        {"{\\rtf1 plain}", true, true},
        {"{\\rtf1 a{\\pict\\wmetafile8 0102}b}", true, false},
        // A table is kept; a table inside one of its cells becomes text.
        {"{\\rtf1 a\\trowd\\cell b\\cell\\row}", true, true},
        {"{\\rtf1\\trowd\\intbl a\\cell\\itap2 "
         "b\\nestcell{\\*\\nesttableprops\\nestrow}\\itap1\\cell\\row}",
         true, false},
        {"not rtf {\\rtf1}", false, false},
    };
    for (const Case& c : cases) {
        // The name has no extension, so the kind of file has to be told from its content.
        const QString name = path("doc");
        writeTestFile(name, c.bytes);
        const LoadedFile loaded = editor.lines().loadFromFile(name);
        EXPECT_EQ(loaded.rtf, c.rtf) << c.bytes;
        EXPECT_EQ(loaded.keptWhole(), c.whole) << c.bytes;
    }
}

TEST_F(EditorFiles, AFileThatCannotBeReadLeavesTheDocumentUntouched)
{
    editor.setText("mine");
    QSignalSpy changes(&editor, &EditorSurface::changed);
    // The failure has to come before the document is cleared or a change is signalled; the two
    // checks below would see either.
    EXPECT_THROW(editor.lines().loadFromFile(path("missing.rtf")), PlatformError);
    EXPECT_EQ(editor.text(), QStringLiteral("mine"));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(EditorFiles, SavedRtfReadsBackWithTextAlignmentAndFormats)
{
    editor.setText(QStringLiteral("Строка один\r\nline two € 😀"));
    editor.setSelStart(0);
    editor.setSelLength(6);
    editor.setSelFontStyle(fsBold | fsItalic);
    editor.setSelColor(QColor(255, 0, 0));
    // The first line has 11 characters and its CRLF counts as two positions, so the second line
    // starts at 13 and position 14 lies inside it.
    editor.setSelStart(14);
    editor.setParagraphAlignment(Alignment::Center);
    const QString name = path("doc.rtf");
    editor.lines().saveToFile(name);

    EditorControl otherControl;
    // A second editor reads the file, so that formats can come only from what was saved and not
    // from the first editor's state.
    EditorSurface other(&otherControl);
    EXPECT_TRUE(other.lines().loadFromFile(name).keptWhole());
    EXPECT_EQ(other.text(), editor.text());
    other.setSelStart(0);
    other.setSelLength(6);
    EXPECT_EQ(other.selFontStyle(), fsBold | fsItalic);
    EXPECT_EQ(other.selColor(), QColor(255, 0, 0));
    other.setSelStart(14);
    EXPECT_EQ(other.paragraphAlignment(), Alignment::Center);
    // The first line is checked too, since centring the second must not spread across the line
    // break.
    other.setSelStart(0);
    EXPECT_EQ(other.paragraphAlignment(), Alignment::Left);
}

// The editor's text counts a table cell as a paragraph of its own, as its
// positions do: the plain text has a line per cell.
TEST_F(EditorFiles, ATableOpensAsATableAndSavesAsOne)
{
    const QString name = path("table.rtf");
    writeTestFile(name, "{\\rtf1 x\\par\\trowd\\cellx900\\cellx1800\\intbl a\\cell b\\cell\\row"
                        "\\intbl c\\cell d\\cell\\row\\pard y\\par}");
    EXPECT_TRUE(editor.lines().loadFromFile(name).keptWhole());
    EXPECT_EQ(editor.text(), QStringLiteral("x\r\na\r\nb\r\nc\r\nd\r\ny"));
    // An index into text() must also be a position in the editor, with each CRLF counted as two:
    // x, a and b with their line breaks put c at 9.
    editor.setSelStart(int(editor.text().indexOf(QLatin1Char('c'))));
    editor.setSelLength(1);
    EXPECT_EQ(editor.selText(), QStringLiteral("c"));

    const QString copy = path("copy.rtf");
    editor.lines().saveToFile(copy);
    EditorControl otherControl;
    EditorSurface other(&otherControl);
    EXPECT_TRUE(other.lines().loadFromFile(copy).keptWhole());
    EXPECT_EQ(other.text(), editor.text());
    int tables = 0;
    // The equal text above does not prove a table, as cells read like paragraphs. This walks the
    // top level of the document, where currentFrame() is null for a plain block and the cast then
    // gives null, so only tables are counted.
    for (auto it = other.document()->rootFrame()->begin(); !it.atEnd(); ++it)
        tables += qobject_cast<QTextTable*>(it.currentFrame()) != nullptr ? 1 : 0;
    EXPECT_EQ(tables, 1);
}

TEST_F(EditorFiles, EveryCorpusFileOpensAndItsSavedCopyReadsBackTheSame)
{
    VELMOR_SKIP_WITHOUT_CORPUS();
    QDirIterator it(QString::fromStdString(velmor::test::corpusDir().string()),
                    {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    const QString copy = path("copy.rtf");
    EditorControl otherControl;
    EditorSurface other(&otherControl);
    while (it.hasNext()) {
        const QString name = it.next();
        SCOPED_TRACE(name.toStdString());
        ++files;
        try {
            // What this load reports is not checked: a corpus file may hold things the reader
            // drops, but the copy saved from the editor must be kept whole.
            editor.lines().loadFromFile(name);
            editor.lines().saveToFile(copy);
            EXPECT_TRUE(other.lines().loadFromFile(copy).keptWhole());
            EXPECT_EQ(other.text(), editor.text());
        } catch (const PlatformError& e) {
            // A file that fails is reported under its own name, and the loop goes on with the
            // rest.
            ADD_FAILURE() << e.what();
        }
    }
    // Without this, a corpus directory holding no RTF files would pass with nothing checked.
    EXPECT_GT(files, 0);
}
