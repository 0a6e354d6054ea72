/*
 * Drives the alignment commands and the word-wrap item through the form's own controls and reads
 * the outcome back from the editor, the check marks and the tool button. The tests start on the
 * same four short paragraphs. Two menus set alignment and keep separate marks: a choice in the
 * button's drop-down also restyles the button and is what its next press repeats, while a choice
 * in the main menu leaves the button as it was. Reading a line's alignment moves the caret, so a
 * selection does not outlive such a read.
 */
#include "FormFixture.h"

#include "CommandMap.h"
#include "ParagraphAlignment.h"

#include <QImage>
#include <QKeySequence>

using namespace velmor;
using velmor::test::Form;

namespace {

class AlignmentAndWrap : public Form
{
protected:
    void SetUp() override
    {
        Form::SetUp();
        editor.setText(QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    }
    QToolButton* button() { return form.toolButton(QStringLiteral("toolAlignment")); }
    Alignment alignmentOfLine(int line)
    {
        editor.setSelStart(editor.lines().lineStart(line));
        return editor.paragraphAlignment();
    }
    QStringList checked(std::initializer_list<const char*> items)
    {
        // The result keeps the order of the names passed in, not the order of choice. Comparing it
        // with a one-name list therefore proves both that this item is checked and that the others
        // are not.
        QStringList on;
        for (const char* name : items)
            if (form.item(QString::fromLatin1(name))->isChecked())
                on << QString::fromLatin1(name);
        return on;
    }
    QStringList menuChecks()
    {
        return checked(
            {"formatAlignLeft", "formatAlignRight", "formatAlignCenter", "formatAlignJustify"});
    }
    QStringList dropDownChecks()
    {
        return checked({"alignmentPopupLeft", "alignmentPopupCenter", "alignmentPopupRight"});
    }
    bool buttonShows(int image)
    {
        // QIcon has no equality operator, so both icons are rendered at 16 by 16 and their pixels
        // compared.
        return button()->icon().pixmap(16, 16).toImage() == tbImage(image).pixmap(16, 16).toImage();
    }
};

TEST_F(AlignmentAndWrap, ButtonDoesNothingBeforeTheFirstChoice)
{
    editor.setSelStart(0);
    // Center is set on the editor itself, past the commands, so no choice is recorded. A button
    // that fell back on Left would change the line and fail the check after the press.
    editor.setParagraphAlignment(Alignment::Center);
    press("toolAlignment");
    EXPECT_EQ(alignmentOfLine(0), Alignment::Center);
    EXPECT_TRUE(form.alignmentChoice.isEmpty());
    EXPECT_TRUE(menuChecks().isEmpty());
    EXPECT_TRUE(dropDownChecks().isEmpty());
    EXPECT_TRUE(buttonShows(11));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("Выравнивание"));
}

TEST_F(AlignmentAndWrap, DropDownChoiceAlignsRestylesAndIsRemembered)
{
    for (const format::AlignmentChoice& choice : format::AlignmentChoices) {
        const QString caption = QString::fromUtf8(choice.caption);
        SCOPED_TRACE(choice.item);
        // A selection over three paragraphs of different alignments.
        editor.setSelStart(editor.lines().lineStart(1));
        editor.setParagraphAlignment(Alignment::Right);
        editor.setSelStart(editor.lines().lineStart(2));
        editor.setParagraphAlignment(Alignment::Center);
        // With a line break counted as two, the first three lines start at 0, 5 and 10. The
        // selection runs from 1 to 12, so it covers only parts of the first and third paragraphs,
        // yet all three must take the alignment.
        select(1, editor.lines().lineStart(2) + 1);

        choose(choice.item);
        for (int line = 0; line < 3; ++line)
            EXPECT_EQ(alignmentOfLine(line), choice.alignment) << line;
        EXPECT_EQ(dropDownChecks(), QStringList{QString::fromLatin1(choice.item)});
        EXPECT_EQ(form.alignmentChoice, QString::fromLatin1(choice.word));
        EXPECT_TRUE(buttonShows(choice.image));
        EXPECT_EQ(button()->toolTip(), QStringLiteral("Выравнивание ") + caption);
        EXPECT_EQ(button()->statusTip(), QStringLiteral("Выравнивание ") + caption);

        // The button's main part repeats the choice on whatever is selected.
        editor.setSelStart(editor.lines().lineStart(3));
        // The fourth paragraph first gets an alignment other than the choice: Right when the
        // choice is Left, Left otherwise. If it already had the chosen one, a press that did
        // nothing would pass.
        editor.setParagraphAlignment(choice.alignment == Alignment::Left ? Alignment::Right
                                                                         : Alignment::Left);
        press("toolAlignment");
        EXPECT_EQ(alignmentOfLine(3), choice.alignment);
    }
    EXPECT_TRUE(menuChecks().isEmpty());
}

TEST_F(AlignmentAndWrap, MainMenuChecksItsOwnItemAndLeavesTheButtonAlone)
{
    choose("alignmentPopupCenter");
    editor.setSelStart(editor.lines().lineStart(1));
    choose("formatAlignRight");
    EXPECT_EQ(alignmentOfLine(1), Alignment::Right);
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignRight"});
    EXPECT_EQ(dropDownChecks(), QStringList{"alignmentPopupCenter"});
    EXPECT_EQ(form.alignmentChoice, QStringLiteral("Center"));
    EXPECT_TRUE(buttonShows(12));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("Выравнивание По центру"));

    // Choosing the checked item again keeps it checked.
    choose("formatAlignRight");
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignRight"});
    editor.setSelStart(editor.lines().lineStart(2));
    choose("formatAlignCenter");
    EXPECT_EQ(alignmentOfLine(2), Alignment::Center);
    choose("formatAlignLeft");
    EXPECT_EQ(alignmentOfLine(2), Alignment::Left);
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignLeft"});
}

TEST_F(AlignmentAndWrap, JustifiedIsAFourthChoiceOfTheMenu)
{
    editor.setSelStart(editor.lines().lineStart(1));
    choose("formatAlignJustify");
    EXPECT_EQ(alignmentOfLine(1), Alignment::Justify);
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignJustify"});
    choose("formatAlignCenter");
    EXPECT_EQ(alignmentOfLine(1), Alignment::Center);
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignCenter"});
}

TEST_F(AlignmentAndWrap, CaretMovesLeaveTheCheckMarks)
{
    editor.setSelStart(0);
    // Both commands act on the first line, which ends up right-aligned while the main menu still
    // marks Center. The marks record the last choice in each menu, not the paragraph under the
    // caret.
    choose("formatAlignCenter");
    choose("alignmentPopupRight");
    for (int line = 0; line < 4; ++line)
        QTest::keyClick(editor.control(), Qt::Key_Down);
    QTest::mouseClick(editor.control()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(menuChecks(), QStringList{"formatAlignCenter"});
    EXPECT_EQ(dropDownChecks(), QStringList{"alignmentPopupRight"});
}

TEST_F(AlignmentAndWrap, WordWrapFlipsWithItsCheckMark)
{
    QAction* item = form.item(QStringLiteral("formatWordWrap"));
    EXPECT_TRUE(editor.wordWrap());
    EXPECT_TRUE(item->isChecked());
    choose("formatWordWrap");
    EXPECT_FALSE(editor.wordWrap());
    EXPECT_FALSE(item->isChecked());
    // The shortcut goes to the editor and must flip the same state as the menu item.
    QTest::keySequence(editor.control(), QKeySequence(QStringLiteral("Ctrl+W")));
    EXPECT_TRUE(editor.wordWrap());
    EXPECT_TRUE(item->isChecked());
}

} // namespace
