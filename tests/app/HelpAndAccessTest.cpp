// What a user without a mouse or sight, or in need of the manual, finds on
// the main window: names for every control, the guide behind F1, captions
// that tell items apart, and a font list a reader can use.

#include "CommandMap.h"
#include "FontBoxes.h"
#include "ShownMainWindow.h"
#include "UserGuide.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace velmor;
using velmor::test::ShownMainWindow;

namespace {

using HelpAndAccess = ShownMainWindow;

// Checks the help and accessibility side of the main window: names, tips, captions, the guide and
// the font list. Names are read through Qt's accessibility interface, the way a screen reader gets
// them, rather than from the widget's property alone. Opening the guide is observed through the
// scripted dialogs, which record the documents shown and can play a system with no viewer. The
// font list is checked both through the function that cleans up family names and in the box that
// shows them.
QString nameReadOut(QWidget* widget)
{
    // A widget without an accessibility interface gives an empty name, which then fails the
    // comparison with the expected one.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(HelpAndAccess, EveryToolBarButtonHasATipAndAName)
{
    for (const ToolButtonSpec& entry : mainToolBarTable()) {
        // The table also describes separators, which have no button to look up.
        if (entry.kind == ToolButtonSpec::Separator)
            continue;
        QToolButton* button = form.toolButton(QString::fromUtf8(entry.name));
        ASSERT_NE(button, nullptr) << entry.name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << entry.name;
        EXPECT_EQ(nameReadOut(button), button->toolTip()) << entry.name;
    }
    const std::pair<QWidget*, QString> boxes[] = {
        {form.fontNameBox, QStringLiteral("Шрифт")},
        {form.fontSizeBox, QStringLiteral("Размер шрифта")},
        {form.textColourButton, QStringLiteral("Цвет текста")},
    };
    for (const auto& [widget, name] : boxes) {
        // An editable box is read out by its text; the line edit that takes the focus
        // in it is read out by the name.
        auto* box = qobject_cast<QComboBox*>(widget);
        EXPECT_EQ(nameReadOut(box ? box->lineEdit() : widget), name);
        EXPECT_EQ(widget->accessibleName(), name);
        EXPECT_EQ(widget->toolTip(), name);
    }
}

TEST_F(HelpAndAccess, BoldReadsPoluzhirnyAndKeepsItsPlaceAndImage)
{
    QAction* bold = form.item(QStringLiteral("formatBold"));
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->text(), QStringLiteral("Полужирный"));
    EXPECT_FALSE(bold->icon().isNull());
    // The two captions must differ, or someone who only hears them could not tell the items apart.
    EXPECT_NE(bold->text(), form.item(QStringLiteral("editSelectAll"))->text());
    EXPECT_EQ(form.item(QStringLiteral("formatFont"))->statusTip(),
              QStringLiteral("Выбрать шрифт, размер и начертание выделенного текста"));
}

TEST_F(HelpAndAccess, F1AndTheHelpItemShowTheGuide)
{
    EXPECT_EQ(form.menu(QStringLiteral("helpMenu"))->actions().first(),
              form.item(QStringLiteral("helpContents")));
    QTest::keyClick(form.editor().control(), Qt::Key_F1);
    form.item(QStringLiteral("helpContents"))->trigger();
    // One entry comes from the F1 key and one from the menu item, so a key that did nothing would
    // leave only one.
    ASSERT_EQ(dialogs.documentsShown.size(), 2);
    for (const QString& shown : dialogs.documentsShown) {
        EXPECT_EQ(QFileInfo(shown).fileName(), QStringLiteral("readme.txt"));
        // The guide has to exist on disk where the tests run; a correct file name alone is not
        // enough.
        EXPECT_TRUE(QFileInfo(shown).isFile()) << shown.toStdString();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(HelpAndAccess, AGuideNoViewerTakesIsReported)
{
    // Makes the scripted dialogs act as if no program could show the guide. The error must then
    // name the path of the file.
    dialogs.viewerAvailable = false;
    form.item(QStringLiteral("helpContents"))->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(
        dialogs.errors.first().startsWith(QStringLiteral("Не удалось открыть руководство")));
    EXPECT_TRUE(dialogs.errors.first().contains(userGuidePath()));
}

TEST(FontBoxes, EachFamilyOnceWithoutItsFoundry)
{
    // Seven names become five. The three forms of Noto Sans fall together once the bracketed
    // suffix is cut, and Fixed loses its suffix too. "Odd [name" has no closing bracket, so it
    // stays whole. The order ignores case: "abc" comes first, where a plain comparison of
    // character codes would put it last.
    EXPECT_EQ(distinctFamilies({"Noto Sans [GOOG]", "DejaVu Sans", "Noto Sans [Monotype]", "abc",
                                "Noto Sans", "Odd [name", "Fixed [Misc]"}),
              (QStringList{"abc", "DejaVu Sans", "Fixed", "Noto Sans", "Odd [name"}));
}

TEST_F(HelpAndAccess, TheFontListIsDistinctAndOpensWideEnough)
{
    QStringList listed;
    int widest = 0;
    // Widths are measured in the font of the drop-down view, since that is where the names are
    // drawn.
    const QFontMetrics metrics(form.fontNameBox->view()->font());
    for (int i = 0; i < form.fontNameBox->count(); ++i) {
        listed << form.fontNameBox->itemText(i);
        widest = std::max(widest, metrics.horizontalAdvance(listed.last()));
    }
    ASSERT_FALSE(listed.isEmpty());
    // Cleaning the list a second time must change nothing, which shows that the box already holds
    // sorted names without repeats or foundry suffixes.
    EXPECT_EQ(listed, distinctFamilies(listed));
    EXPECT_GT(form.fontNameBox->view()->minimumWidth(), widest);
}

} // namespace
