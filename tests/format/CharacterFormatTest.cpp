/*
 * Formats text, mostly the word "beta", through menus, tool buttons, boxes and dialogs, and checks
 * what the characters then carry. Control runs both ways: a command writes to the selection, and a
 * change of selection sets off the follow-up, which writes the boxes, the buttons and the dialog's
 * colour from the text. Several tests guard the line between the two, since a box written by the
 * program must not format anything. Dialogs do not wait for a user: a test queues the answer
 * before opening one and reads afterwards what it was opened with.
 */
#include "FontColourDialog.h"
#include "FormFixture.h"

#include "CharacterFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace velmor;
using velmor::test::Form;

namespace {

class CharacterFormat : public Form
{
protected:
    void SetUp() override
    {
        Form::SetUp();
        editor.setText(QStringLiteral("alpha beta gamma"));
        select(6, 4); // "beta"
    }
    // The attribute of every character of the selection, or -1 when they differ.
    template <typename Read> auto uniform(Read read)
    {
        // Reads one character at a time, so the outcome does not rest on what the editor reports
        // for a mixed selection. The result pairs the first character's value with a flag that is
        // true when the others equal it. The selection is put back at the end, so the next command
        // in a test still acts on the same word.
        const int start = editor.selStart(), length = editor.selLength();
        select(start, 1);
        const auto first = read();
        bool same = true;
        for (int i = 1; i < length; ++i) {
            select(start + i, 1);
            same = same && read() == first;
        }
        select(start, length);
        return std::pair{first, same};
    }
    int selectionStyle()
    {
        const auto [style, same] = uniform([this] { return editor.selFontStyle(); });
        return same ? style : -1;
    }
    // Writes a box's text as the program would, then runs its change command
    // as the user's change does.
    void enterSize(const QString& text)
    {
        // Setting the text by program does not run the command, so the two steps are separate and
        // the command must come second: it reads the text written here.
        form.fontSizeBox->setEditText(text);
        form.runCommand(&MainWindow::applyFontSize);
    }
};

TEST_F(CharacterFormat, StyleTogglesCompareTheWholeStyleSet)
{
    // A style is taken off only when it is the whole set. Bold on bold gives 0, but bold on bold
    // and italic leaves both. In the remaining cases the style is added to the set, so italic on
    // bold gives bold and italic.
    const struct
    {
        int before;
        const char* control; // a menu item or a tool button
        int after;
    } cases[] = {
        {fsBold, "formatBold", 0},
        {fsBold, "toolItalic", fsBold | fsItalic},
        {fsBold | fsItalic, "toolBold", fsBold | fsItalic},
        {fsBold | fsItalic, "formatItalic", fsBold | fsItalic},
        {0, "formatStrikeOut", fsStrikeOut},
        {fsStrikeOut, "toolStrikeOut", 0},
        {fsUnderline, "toolUnderline", 0},
        {fsUnderline | fsBold, "formatUnderline", fsUnderline | fsBold},
        {fsItalic, "formatUnderline", fsItalic | fsUnderline},
        {0, "formatBold", fsBold},
    };
    for (const auto& c : cases) {
        editor.setSelFontStyle(c.before);
        // The table mixes both kinds of control. A name that finds no tool button is taken as a
        // menu item.
        if (form.toolButton(c.control))
            press(c.control);
        else
            choose(c.control);
        EXPECT_EQ(selectionStyle(), c.after) << c.control << " on style " << c.before;
    }
}

TEST_F(CharacterFormat, ClearStyleKeepsFontSizeAndColour)
{
    editor.setSelFontStyle(fsBold | fsUnderline);
    editor.setSelFontName(QStringLiteral("DejaVu Serif"));
    editor.setSelFontSize(14);
    editor.setSelColor(Qt::red);
    choose("formatClearStyle");
    EXPECT_EQ(selectionStyle(), 0);
    EXPECT_EQ(editor.selFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(editor.selFontSize(), 14);
    EXPECT_EQ(editor.selColor(), QColor(Qt::red));
}

TEST_F(CharacterFormat, SizeBoxTakesWholeNumbersOnly)
{
    // Leading blanks and the two hexadecimal prefixes are accepted: "$10" gives 16 and "0x0E"
    // gives 14. Empty text and trailing letters are refused. So is 2147483648, which is one more
    // than a 32-bit int can hold.
    const struct
    {
        const char* text;
        int size;          // the selection's size afterwards
        const char* error; // the error box's text, or nothing
    } cases[] = {
        {"abc", 10, "\"abc\" — неверное целое число."},
        {"", 10, "\"\" — неверное целое число."},
        {" 12", 12, nullptr},
        {"$10", 16, nullptr},
        {"12pt", 10, "\"12pt\" — неверное целое число."},
        {"0x0E", 14, nullptr},
        {"2147483648", 10, "\"2147483648\" — неверное целое число."},
    };
    for (const auto& c : cases) {
        // Starting from 10 each time makes a refused text visible as a size that stays 10. The
        // errors are cleared so that the comparison below sees this case's message alone.
        editor.setSelFontSize(10);
        dialogs.errors.clear();
        enterSize(QString::fromUtf8(c.text));
        // The box keeps what was typed, also when it was refused or written in hexadecimal.
        EXPECT_EQ(form.fontSizeBox->currentText(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.errors, c.error ? QStringList{c.error} : QStringList{}) << c.text;
        EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(c.size, true))
            << c.text;
    }
}

TEST_F(CharacterFormat, SizesOutsideTheEditorsRangeStayReadable)
{
    enterSize(QStringLiteral("1"));
    choose("textFontSmaller");
    EXPECT_EQ(editor.selFontSize(), MinFontPoints);
    enterSize(QStringLiteral("-5"));
    EXPECT_EQ(editor.selFontSize(), MinFontPoints);
    // This is the largest 32-bit int, so it still reads as a number and is limited by the editor
    // instead of being reported. The step up that follows must stay at the limit too.
    enterSize(QStringLiteral("2147483647"));
    EXPECT_EQ(editor.selFontSize(), MaxFontPoints);
    choose("textFontLarger");
    EXPECT_EQ(editor.selFontSize(), MaxFontPoints);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(CharacterFormat, StepsChangeTheSizeByOnePoint)
{
    editor.setSelFontSize(12);
    choose("textFontLarger");
    EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(13, true));
    choose("textFontSmaller");
    choose("textFontSmaller");
    EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(11, true));
}

TEST_F(CharacterFormat, BoxesRunTheirCommandsOnlyAtTheUsersChanges)
{
    // The two words get different fonts, so each move of the selection forces the follow-up to
    // write new text into the boxes.
    editor.setSelFontName(QStringLiteral("DejaVu Serif"));
    editor.setSelFontSize(20);
    select(0, 5);
    editor.setSelFontName(QStringLiteral("DejaVu Sans Mono"));

    // The follow-up writes the boxes; that must not format what is selected.
    select(6, 4);
    EXPECT_EQ(form.fontNameBox->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form.fontSizeBox->currentText(), QStringLiteral("20"));
    select(0, 5);
    EXPECT_EQ(form.fontNameBox->currentText(), QStringLiteral("DejaVu Sans Mono"));
    // Had writing the boxes run their commands, "beta" could now carry the font of "alpha". One
    // character is enough to tell.
    select(6, 1);
    EXPECT_EQ(editor.selFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(editor.selFontSize(), 20);

    // Every keystroke is a change: a partial name is set, and the last one stays.
    select(6, 4);
    form.fontNameBox->lineEdit()->selectAll();
    // The first key replaces the selected text, so the name set goes from "Z" through "Zy" to
    // "Zyx". The name is taken as typed, without being matched against the list.
    QTest::keyClicks(form.fontNameBox->lineEdit(), QStringLiteral("Zyx"));
    EXPECT_EQ(editor.selFontName(), QStringLiteral("Zyx"));
    QTest::keyClick(form.fontNameBox->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(editor.selFontName(), QStringLiteral("Zy"));

    // Typing "14" passes through "1", which is a size of its own for a moment; the second key must
    // replace it on the whole word.
    form.fontSizeBox->lineEdit()->selectAll();
    QTest::keyClicks(form.fontSizeBox->lineEdit(), QStringLiteral("14"));
    EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(14, true));

    // Picking from the list is a change too.
    form.fontSizeBox->setCurrentIndex(form.fontSizeBox->findText(QStringLiteral("36")));
    // The program's own move to 36 only sets the starting point. The key press is the user's
    // change, and 48 is the next item in the list.
    QTest::keyClick(form.fontSizeBox, Qt::Key_Down);
    EXPECT_EQ(form.fontSizeBox->currentText(), QStringLiteral("48"));
    EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(48, true));
}

TEST_F(CharacterFormat, ArrowKeysStepFromTheItemTheFollowUpShows)
{
    const struct
    {
        QComboBox* box;
        Qt::Key key;
        QString shown;
        int step;
    } cases[] = {
        {form.fontSizeBox, Qt::Key_Down, QStringLiteral("20"), +1},
        {form.fontSizeBox, Qt::Key_Up, QStringLiteral("20"), -1},
        {form.fontNameBox, Qt::Key_Down, QStringLiteral("DejaVu Serif"), +1},
    };
    // Each case formats the word again, because the key press of the case before has changed its
    // font or size.
    for (const auto& c : cases) {
        select(6, 4);
        editor.setSelFontName(QStringLiteral("DejaVu Serif"));
        editor.setSelFontSize(20);
        // The caret leaves the word and comes back: the follow-up writes the boxes.
        select(0, 5);
        select(6, 4);
        // An editable QComboBox steps from its current index, not from its text. If the follow-up
        // wrote the text alone, the box would look right here and the arrow key would still step
        // from an older item.
        ASSERT_EQ(c.box->currentText(), c.shown);
        const int shownIndex = c.box->findText(c.shown);
        ASSERT_GE(shownIndex, 0);
        QTest::keyClick(c.box, c.key);
        EXPECT_EQ(c.box->currentText(), c.box->itemText(shownIndex + c.step))
            << c.shown.toStdString();
    }
}

TEST_F(CharacterFormat, TypedTextIsWhatTheBoxShowsAndWhatTheSelectionTakes)
{
    // Each text is the start of a listed item, which a completing box would fill in.
    const struct
    {
        QComboBox* box;
        const char* typed;
    } cases[] = {{form.fontSizeBox, "7"}, {form.fontSizeBox, "1"}, {form.fontNameBox, "DejaVu S"}};
    // An editable QComboBox completes inline by default, which would turn "7" into a longer listed
    // size. The Return key is pressed as well, since confirming must not swap the typed text for a
    // listed item either.
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        select(6, 4);
        c.box->lineEdit()->setFocus();
        c.box->lineEdit()->selectAll();
        QTest::keyClicks(c.box->lineEdit(), typed);
        QTest::keyClick(c.box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(c.box->currentText(), typed);
        if (c.box == form.fontSizeBox)
            EXPECT_EQ(uniform([this] { return editor.selFontSize(); }),
                      std::pair(typed.toInt(), true));
        else
            EXPECT_EQ(uniform([this] { return editor.selFontName(); }), std::pair(typed, true));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(CharacterFormat, QuickFontsTakeTheBaseFontsSize)
{
    // Read before any command runs, so the expected size does not depend on what the quick fonts
    // do.
    const int base = format::baseFontSize(editor);
    const struct
    {
        const char* item;
        const char* family;
    } cases[] = {{"quickFont1", "Times New Roman"},
                 {"quickFont2", "Verdana"},
                 {"quickFont3", "Courier New"}};
    for (const auto& c : cases) {
        editor.setSelFontSize(20);
        choose(c.item);
        EXPECT_EQ(uniform([this] { return editor.selFontName(); }),
                  std::pair(QString::fromLatin1(c.family), true));
        EXPECT_EQ(uniform([this] { return editor.selFontSize(); }), std::pair(base, true));
    }
    // Keeps the loop meaningful: if the base size were 20, a quick font that left the size alone
    // would pass.
    EXPECT_NE(base, 20);
}

TEST_F(CharacterFormat, FontDialogOpensOnTheBaseFontAndGivesTheWholeFont)
{
    // Everything about the selection is made to differ from the base font. A dialog that opened on
    // the selection, or an OK that applied only part of the font, would then show.
    editor.setSelFontName(QStringLiteral("Verdana"));
    editor.setSelFontSize(20);
    editor.setSelFontStyle(fsBold | fsStrikeOut);
    editor.setSelColor(Qt::red);

    dialogs.fonts.push_back(std::nullopt); // cancelled
    choose("formatFont");
    EXPECT_EQ(editor.selFontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(editor.selColor(), QColor(Qt::red));

    dialogs.fonts.push_back(editor.font()); // confirmed unchanged
    press("toolQuickFont");
    // The cancelled opening is recorded too, hence two entries. Both must show the editor's font,
    // although the selection was Verdana at 20 points.
    ASSERT_EQ(dialogs.fontDialogInitial.size(), 2u);
    for (const QFont& shown : dialogs.fontDialogInitial)
        EXPECT_EQ(shown, editor.font());
    EXPECT_EQ(uniform([this] { return editor.selFontName(); }),
              std::pair(editor.font().family(), true));
    EXPECT_EQ(uniform([this] { return editor.selFontSize(); }),
              std::pair(format::baseFontSize(editor), true));
    EXPECT_EQ(selectionStyle(), 0);
    // Confirming the dialog unchanged is not a no-op: the selection loses its family, size, styles
    // and red colour and takes the base ones.
    EXPECT_EQ(editor.selColor(), editor.textColor());

    QFont chosen(QStringLiteral("DejaVu Serif"), 18);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    dialogs.fonts.push_back(chosen);
    choose("formatFont");
    EXPECT_EQ(editor.selFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(editor.selFontSize(), 18);
    EXPECT_EQ(selectionStyle(), fsItalic | fsUnderline);
}

TEST_F(CharacterFormat, FontDialogOffersTheColourAndOkAppliesItWithTheFont)
{
    // The selection is red so that the dialog's starting colour can be told apart: it must be the
    // editor's text colour, not the selection's.
    editor.setSelColor(Qt::red);
    dialogs.fonts.push_back(QFont(QStringLiteral("DejaVu Sans"), 14));
    dialogs.fontColours.push_back(QColor(Qt::darkGreen));
    choose("formatFont");
    ASSERT_EQ(dialogs.fontDialogInitialColour.size(), 1u);
    EXPECT_EQ(dialogs.fontDialogInitialColour[0], editor.textColor()) << "the base font's colour";
    EXPECT_EQ(uniform([this] { return editor.selColor(); }),
              std::pair(QColor(Qt::darkGreen), true));
    EXPECT_EQ(editor.selFontSize(), 14);

    // Here the dialog is built directly and not shown. For that reason the button is tested with
    // isVisibleTo, which asks whether it would appear once the dialog does; isVisible would be
    // false.
    FontColourDialog dialog(editor.font(), Qt::blue);
    ASSERT_NE(dialog.colourButton(), nullptr);
    EXPECT_TRUE(dialog.colourButton()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.colour(), QColor(Qt::blue));
}

TEST_F(CharacterFormat, ColourDialogStartsOnTheSelectionsColour)
{
    editor.setSelColor(Qt::red);
    select(6, 4); // the follow-up gives the dialog the selection's colour
    dialogs.colours.push_back(QColor(Qt::blue));
    form.textColourButton->click();
    ASSERT_EQ(dialogs.colourDialogInitial.size(), 1u);
    EXPECT_EQ(dialogs.colourDialogInitial[0], QColor(Qt::red));
    EXPECT_EQ(uniform([this] { return editor.selColor(); }), std::pair(QColor(Qt::blue), true));

    // An empty answer stands for cancel. The dialog opens on the blue just applied, and the text
    // keeps it.
    dialogs.colours.push_back(std::nullopt);
    form.textColourButton->click();
    EXPECT_EQ(dialogs.colourDialogInitial[1], QColor(Qt::blue));
    EXPECT_EQ(editor.selColor(), QColor(Qt::blue));
}

TEST_F(CharacterFormat, FollowUpShowsTheSelectionsAttributes)
{
    editor.setSelFontStyle(fsBold | fsUnderline);
    editor.setSelFontName(QStringLiteral("Arial"));
    editor.setSelFontSize(14);
    editor.setSelColor(Qt::red);
    select(0, 5);
    EXPECT_FALSE(form.toolButton("toolBold")->isDown());

    select(6, 4);
    EXPECT_TRUE(form.toolButton("toolBold")->isDown());
    EXPECT_FALSE(form.toolButton("toolItalic")->isDown());
    EXPECT_TRUE(form.toolButton("toolUnderline")->isDown());
    EXPECT_EQ(form.fontNameBox->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(form.fontSizeBox->currentText(), QStringLiteral("14"));
    EXPECT_EQ(form.textColour, QColor(Qt::red));

    // Membership shows a button pressed; strike-out is never shown.
    editor.setSelFontStyle(fsBold | fsItalic | fsStrikeOut);
    // The same range is selected again because the buttons are read after a selection change, not
    // straight after the editor's own setter.
    select(6, 4);
    EXPECT_TRUE(form.toolButton("toolBold")->isDown());
    EXPECT_TRUE(form.toolButton("toolItalic")->isDown());
    EXPECT_FALSE(form.toolButton("toolStrikeOut")->isDown());

    // The caret alone shows the format the next typing takes.
    editor.setSelStart(2);
    // The caret stands inside "alpha", which was never formatted, so the bold button comes up and
    // the size box returns to the base size.
    EXPECT_FALSE(form.toolButton("toolBold")->isDown());
    EXPECT_EQ(form.fontSizeBox->currentText(), QString::number(format::baseFontSize(editor)));
}

TEST_F(CharacterFormat, EachCommandIsOneUndoStep)
{
    editor.setSelFontSize(20);
    choose("formatBold");
    choose("formatItalic");
    choose("quickFont2");
    // Undo places the caret where it worked; select the word again to read it.
    choose("editUndo");
    // The quick font changed family and size in one command, so a single undo must bring back
    // both. The size of 20 shows that the family was not undone alone.
    select(6, 4);
    EXPECT_EQ(selectionStyle(), fsBold | fsItalic);
    EXPECT_NE(editor.selFontName(), QStringLiteral("Verdana"));
    EXPECT_EQ(editor.selFontSize(), 20);
    choose("editUndo");
    select(6, 4);
    EXPECT_EQ(selectionStyle(), fsBold);
    EXPECT_EQ(editor.text(), QStringLiteral("alpha beta gamma"));
}

TEST_F(CharacterFormat, WithNothingSelectedTheNextTypingTakesTheFormat)
{
    editor.setSelStart(5);
    choose("formatBold");
    QTest::keyClicks(editor.control(), QStringLiteral("X"));
    // The typed letter lands at 5, right after "alpha". It must be bold, while the "a" before it
    // at 4 stays plain: the command formats what comes next, not what is already there.
    select(5, 1);
    EXPECT_EQ(editor.selText(), QStringLiteral("X"));
    EXPECT_EQ(editor.selFontStyle(), fsBold);
    select(4, 1);
    EXPECT_EQ(editor.selFontStyle(), 0);
}

} // namespace
