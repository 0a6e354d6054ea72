/*
 * Exercises find, line deletion, undo and redo, the clipboard and the editor's pop-up through the
 * form's commands, and reads the results from the editor's text and selection. Find has no
 * position of its own: a match becomes the selection, and the next press continues from there.
 * Positions count a line break as two characters throughout, and the expected numbers rest on
 * that. The clipboard tests use the application's real clipboard, both to see what copy offers and
 * to plant data for paste.
 */
#include "FormFixture.h"

#include "FindDialog.h"
#include "Reader.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

using namespace velmor;
using velmor::test::Form;

namespace {

class EditAndSearch : public Form
{
protected:
    // Presses find-next in the dialog for `what`; returns the selection.
    std::pair<int, int> findNext(const QString& what)
    {
        // The text is written on every call, so repeated calls also show that setting the same
        // text does not restart the search. When nothing is found, the result is the selection as
        // it was before the press.
        form.findDialog->setFindText(what);
        form.findDialog->findNextButton()->click();
        return {editor.selStart(), editor.selLength()};
    }
};

using Found = std::pair<int, int>;

TEST_F(EditAndSearch, FindWalksForwardThroughTheOccurrencesAndStops)
{
    editor.setText(QStringLiteral("a word,\r\nanother word"));
    choose("find");
    // The second "word" starts at 17: seven characters on the first line, two for the break and
    // eight for "another ". The third press finds nothing further, keeps the last match selected
    // and shows no message.
    EXPECT_EQ(findNext("word"), Found(2, 4));
    EXPECT_EQ(findNext("word"), Found(17, 4));
    EXPECT_EQ(findNext("word"), Found(17, 4));
    EXPECT_TRUE(dialogs.informations.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(EditAndSearch, FindRules)
{
    const struct
    {
        const char* text;
        int caret;        // where the caret stands, nothing selected
        const char* what; // pressed once per expected result
        std::vector<Found> found;
    } cases[] = {
        // With nothing selected the search starts at the beginning, not at the caret.
        {"word one word", 8, "word", {{0, 4}, {9, 4}, {9, 4}}},
        // Letter case counts.
        {"a word", 0, "Word", {{0, 0}}},
        {"Word word", 0, "word", {{5, 4}, {5, 4}}},
        // No whole-word rule.
        {"swordfish", 0, "sword", {{0, 5}}},
        // Occurrences do not overlap.
        {"aaaa", 0, "aa", {{0, 2}, {2, 2}, {2, 2}}},
        // Positions count a line break as two.
        {"x\r\ny\r\nxy", 0, "xy", {{6, 2}}},
    };
    for (const auto& c : cases) {
        editor.setText(QString::fromUtf8(c.text));
        // Placing the caret also drops the match selected by the case before. Without that, the
        // first search would continue from the old match instead of starting at the beginning.
        editor.setSelStart(c.caret);
        for (const Found& expected : c.found)
            EXPECT_EQ(findNext(QString::fromUtf8(c.what)), expected) << c.text << " / " << c.what;
    }
}

TEST_F(EditAndSearch, FindDialogIsModelessAndKeepsItsText)
{
    choose("find");
    format::FindDialog* dialog = form.findDialog;
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // Letter case counts unless the user says otherwise; no wrapping unless asked.
    ASSERT_EQ(dialog->findChildren<QCheckBox*>().size(), 2);
    EXPECT_TRUE(dialog->matchCaseBox()->isChecked());
    EXPECT_FALSE(dialog->wrapAroundBox()->isChecked());
    EXPECT_FALSE(dialog->replacing());
    EXPECT_TRUE(dialog->findChildren<QRadioButton*>().isEmpty());
    EXPECT_TRUE(dialog->findChildren<QGroupBox*>().isEmpty());

    // The box is emptied first so that the typed letters alone fill it. Of the 300 typed, only as
    // many as the limit allows may remain.
    dialog->findTextBox()->clear();
    QTest::keyClicks(dialog->findTextBox(), QString(300, QLatin1Char('z')));
    EXPECT_EQ(dialog->findText().size(), format::FindDialog::MaxFindText);
    dialog->findTextBox()->setText(QStringLiteral("needle"));
    // Closing hides the dialog and does not destroy it: the same pointer is used afterwards, and
    // the text must still be in the box.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    choose("find");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findText(), QStringLiteral("needle"));

    // Enter in the text box is find-next.
    editor.setText(QStringLiteral("hay needle hay"));
    QTest::keyClick(dialog->findTextBox(), Qt::Key_Return);
    EXPECT_EQ(editor.selText(), QStringLiteral("needle"));
    EXPECT_EQ(editor.selStart(), 4);
}

TEST_F(EditAndSearch, DeleteLineRemovesTheLineOfTheSelectionsEnd)
{
    // The lines start at 0, 5 and 10. A line goes together with the break after it, so a caret at
    // 7 removes 5 up to 10 and ends at 5. The last line has no break after it; the one before it
    // stays, leaving an empty last line with the caret at 10. The last case ends at 1 + 12 = 13
    // and so acts like a caret there.
    const struct
    {
        int start, length; // the selection
        const char* after;
        int caret;
    } cases[] = {
        {0, 0, "two\r\nthree", 0},
        {7, 0, "one\r\nthree", 5},
        {13, 0, "one\r\ntwo\r\n", 10},
        {1, 12, "one\r\ntwo\r\n", 10}, // from the first line into the last
    };
    for (const auto& c : cases) {
        editor.setText(QStringLiteral("one\r\ntwo\r\nthree"));
        select(c.start, c.length);
        choose("editDeleteLine");
        EXPECT_EQ(editor.text(), QString::fromUtf8(c.after)) << c.start << "+" << c.length;
        EXPECT_EQ(editor.selStart(), c.caret);
        EXPECT_EQ(editor.selLength(), 0);
    }
}

TEST_F(EditAndSearch, DeleteLineTakesOneLaidOutLineOfAWrappedParagraph)
{
    QString paragraph;
    for (int i = 0; i < 60; ++i)
        paragraph += QStringLiteral("word%1 ").arg(i);
    editor.setText(paragraph);
    // At least three laid-out lines are needed, since the start of the third marks where the
    // deletion ends.
    ASSERT_GE(editor.lines().count(), 3);
    const int second = editor.lines().lineStart(1);
    const int third = editor.lines().lineStart(2);
    editor.setSelStart(second + 2);
    choose("editDeleteLine");
    // Only the characters from the second start up to the third go. The paragraph has no line
    // breaks, so deleting by paragraph would empty the text.
    EXPECT_EQ(editor.text(), paragraph.left(second) + paragraph.mid(third));
    EXPECT_EQ(editor.selStart(), second);
}

// A line deletion is a command like any other: undo brings the line back.
TEST_F(EditAndSearch, UndoTakesBackOneCommandALineDeletionIncluded)
{
    QTest::keyClicks(editor.control(), QStringLiteral("ab"));
    QTest::keyClick(editor.control(), Qt::Key_Return);
    QTest::keyClicks(editor.control(), QStringLiteral("cd"));
    // The caret is still on the last line after typing, so "cd" goes and the break before it
    // stays.
    choose("editDeleteLine");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\n"));
    choose("editUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\ncd"));
    choose("editRedo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\n"));
    // The tool button and the pop-up item are the same command.
    press("toolUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\ncd"));
    choose("editRedo");
    choose("popupUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\ncd"));
    choose("editRedo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\n"));

    // The caret is placed explicitly, because undo and redo move it and the new letters must
    // follow the break.
    editor.setSelStart(editor.documentEnd());
    QTest::keyClicks(editor.control(), QStringLiteral("xy"));
    editor.selectAll();
    choose("formatBold");
    // Undo must take back the bold alone. The letters typed just before it are an earlier step and
    // stay.
    choose("editUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("ab\r\nxy"));
    editor.selectAll();
    EXPECT_EQ(editor.selFontStyle(), 0);
}

TEST_F(EditAndSearch, RedoIsGreyedUntilUndoHasSomethingToGiveBack)
{
    QAction* redo = form.item(QStringLiteral("editRedo"));
    EXPECT_FALSE(redo->isEnabled());
    QTest::keyClicks(editor.control(), QStringLiteral("abc"));
    editor.selectAll();
    choose("formatBold");
    // Typing and formatting give undo something to do, but not redo.
    EXPECT_FALSE(redo->isEnabled());
    choose("editUndo");
    EXPECT_TRUE(redo->isEnabled());
    choose("editRedo");
    editor.selectAll();
    EXPECT_EQ(editor.selFontStyle(), fsBold);
    EXPECT_FALSE(redo->isEnabled());
    // Redo after an edit undo cannot take back has nothing to redo.
    choose("editUndo");
    // Redo is available again at this point. The program's own insertion must throw it away, just
    // as typing would.
    editor.setSelStart(0);
    editor.setSelText(QStringLiteral("z"));
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(EditAndSearch, ClipboardCarriesTheFormat)
{
    editor.setText(QStringLiteral("plain bold"));
    select(6, 4);
    editor.setSelFontStyle(fsBold);
    choose("editCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bold"));

    editor.setSelStart(0);
    choose("editPaste");
    EXPECT_EQ(editor.text(), QStringLiteral("boldplain bold"));
    select(0, 4);
    EXPECT_EQ(editor.selFontStyle(), fsBold);
    // The first letter of the old text now stands right after the pasted word and must not pick up
    // its bold.
    select(4, 1);
    EXPECT_EQ(editor.selFontStyle(), 0);

    select(0, 4);
    press("toolCut"); // cut
    EXPECT_EQ(editor.text(), QStringLiteral("plain bold"));
    // The caret goes between "plain" and the space, which gives "plainbold bold". It also shows
    // that cut filled the clipboard.
    editor.setSelStart(5);
    choose("popupPaste"); // paste from the editor's pop-up
    EXPECT_EQ(editor.text(), QStringLiteral("plainbold bold"));
    choose("editUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("plain bold"));

    choose("popupSelectAll"); // select all
    press("toolCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("plain bold"));
}

TEST_F(EditAndSearch, CopyOffersRtfThatWordProcessorsRead)
{
    editor.setText(QStringLiteral("обычный жирный"));
    select(8, 6);
    editor.setSelFontStyle(fsBold);
    editor.setSelColor(Qt::red);
    // The copied range starts inside the first word, so it holds four plain characters and six
    // bold red ones. These must come back as exactly two runs.
    select(4, 10);
    choose("editCopy");

    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(data->hasHtml());
    EXPECT_EQ(data->text(), QStringLiteral("ный жирный"));
    // The string view below only points into these bytes, so they are kept in a named variable
    // while the document is read.
    const QByteArray bytes = data->data(QStringLiteral("text/rtf"));
    const rtf::ReadResult read = rtf::readDocument(std::string_view(bytes.data(), bytes.size()));
    ASSERT_EQ(read.status.error, rtf::Error::None);
    ASSERT_EQ(read.document.paragraphs.size(), 1u);
    const std::vector<rtf::Run>& runs = read.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, u"ный ");
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_EQ(runs[1].text, u"жирный");
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.color, (rtf::Color{255, 0, 0}));
}

TEST_F(EditAndSearch, PastePrefersRtfUnlessQtsOwnRichTextIsThere)
{
    const auto clipboard = [](const char* rtf, const QString& html) {
        // The clipboard takes ownership of the data, so it is not deleted here. The three formats
        // carry different words, and the pasted text therefore tells which of them was used.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), QByteArray(rtf));
        data->setHtml(html);
        data->setText(QStringLiteral("plain"));
        QApplication::clipboard()->setMimeData(data);
    };
    // As LibreOffice offers it: RTF beside its own HTML.
    clipboard(R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset204 Arial;}})"
              R"(\pard\qc\f0\fs28 \'e0{\b\'e1}\par c})",
              QStringLiteral("<html><body><i>html</i></body></html>"));
    // The brackets show that the paste lands at the caret and leaves the text on both sides alone.
    editor.setText(QStringLiteral("[]"));
    editor.setSelStart(1);
    choose("editPaste");
    EXPECT_EQ(editor.text(), QStringLiteral("[аб\r\nc]"));
    select(2, 1);
    EXPECT_EQ(editor.selFontStyle(), fsBold);
    EXPECT_EQ(editor.selFontName(), QStringLiteral("Arial"));
    // RTF gives sizes in half-points, so 28 in the source is 14 here.
    EXPECT_EQ(editor.selFontSize(), 14);
    select(1, 1);
    EXPECT_EQ(editor.selFontStyle(), 0);
    // The paste brought in two paragraphs with formats, and still one undo removes it all.
    choose("editUndo");
    EXPECT_EQ(editor.text(), QStringLiteral("[]"));

    // Another Qt program's rich text says more than its RTF would.
    clipboard(R"({\rtf1 rtf})",
              QStringLiteral("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                             "<body><b>qt</b></body></html>"));
    editor.setText(QString());
    choose("editPaste");
    EXPECT_EQ(editor.text(), QStringLiteral("qt"));

    // What does not read as RTF falls back to the other formats.
    clipboard("not rtf", QStringLiteral("<b>html</b>"));
    // The text is emptied so that it holds nothing but the paste. "html" rather than "plain" shows
    // that the HTML is tried before the bare text.
    editor.setText(QString());
    choose("editPaste");
    EXPECT_EQ(editor.text(), QStringLiteral("html"));
}

TEST_F(EditAndSearch, EditorPopUpRunsTheEditCommands)
{
    QMenu* popup = form.menu(QStringLiteral("editorPopup"));
    ASSERT_NE(popup, nullptr);
    // Comparing the whole list of names fixes the order of the items and fails if one is added or
    // dropped.
    QStringList names;
    for (QAction* action : popup->actions()) {
        names << action->objectName();
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
    EXPECT_EQ(names,
              (QStringList{"popupUndo", "popupCut", "popupCopy", "popupPaste", "popupSelectAll"}));
    for (const char* button : {"toolUndo", "toolCut", "toolCopy", "toolPaste"})
        EXPECT_TRUE(form.toolButton(QString::fromLatin1(button))->isEnabled()) << button;
}

TEST_F(EditAndSearch, LayoutSwitchLeavesTheTextAndReportsNothing)
{
    editor.setText(QStringLiteral("текст"));
    // Cleared after the text is set, so that only the button press could set it again.
    form.modified = false;
    press("toolKeyboardLayout");
    EXPECT_EQ(editor.text(), QStringLiteral("текст"));
    EXPECT_FALSE(form.modified);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

} // namespace
