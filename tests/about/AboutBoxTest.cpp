/*
 * Checks the About box: the colour cycle of the product name, what each way of closing does to
 * that cycle, and the fixed texts and sizes. The fixture gives every test a fresh box and finds
 * its children by object name, so renaming a child breaks the lookups. Most colour checks step the
 * cycle directly through tick(), without waiting; one test lets the real timer do it.
 */
#include "AboutBox.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmor {
namespace {

const QColor Teal(0, 128, 128);
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
const QColor Silver(192, 192, 192);
const QColor Black(0, 0, 0);
const QColor Yellow(255, 255, 0);

class AboutBoxTest : public testing::Test
{
protected:
    QLabel* productName() { return box.findChild<QLabel*>(QStringLiteral("productNameLabel")); }
    QColor nameColour() { return productName()->palette().color(QPalette::WindowText); }
    QTimer* timer() { return box.findChild<QTimer*>(QStringLiteral("colourTimer")); }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            box.nextColour();
    }

    AboutBox box;
};

TEST_F(AboutBoxTest, ProductNameColourAfterTicks)
{
    // The tick counts are totals since creation and must ascend, since tick() does nothing for a
    // negative difference. Teal at 5 and Yellow at 6 come before Red returns at 7, so the cycle is
    // six steps long.
    const struct
    {
        int ticks;
        QColor colour;
    } cases[] = {{0, Teal}, {1, Red},    {2, Green}, {3, Silver}, {4, Black},
                 {5, Teal}, {6, Yellow}, {7, Red},   {8, Green}};
    int done = 0;
    for (const auto& c : cases) {
        tick(c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(nameColour(), c.colour) << c.ticks << " ticks";
    }
}

TEST_F(AboutBoxTest, TimerRunsFromCreationAndDrivesTheCycle)
{
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 1000);
    // Shortened from a second so that the wait stays brief. Red is the colour of the first tick.
    timer()->setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([this] { return nameColour() == Red; }, 1000));
}

TEST_F(AboutBoxTest, ShowingsContinueTheCycle)
{
    tick(2);
    box.show();
    EXPECT_EQ(nameColour(), Green);

    // OK hides the box and also switches the cycle off, unlike the close box tested below.
    box.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.colourCycleEnabled());
    box.setColourCycleEnabled(true); // the menu command, once the showing has ended
    EXPECT_TRUE(box.colourCycleEnabled());

    // The step survives hiding: two ticks before and one now make three, which is Silver.
    tick(1);
    box.show();
    EXPECT_EQ(nameColour(), Silver);
    EXPECT_EQ(box.colourStep(), 3);
    tick(1);
    EXPECT_EQ(nameColour(), Black);
}

TEST_F(AboutBoxTest, CloseBoxLeavesTheTimerOn)
{
    box.show();
    box.close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_TRUE(box.colourCycleEnabled());
}

TEST_F(AboutBoxTest, OkEndsTheModalShowing)
{
    // showModal() blocks, so the click is queued beforehand and arrives once the modal event loop
    // runs.
    QTimer::singleShot(
        0, &box, [this] { box.findChild<QPushButton*>(QStringLiteral("okButton"))->click(); });
    // Turns a hang into a failure after five seconds. With `box` as context, the call is dropped
    // if the box is gone by then.
    QTimer::singleShot(5000, &box, [this] {
        ADD_FAILURE() << "the modal showing did not end";
        box.reject();
    });
    EXPECT_EQ(box.showModal(), QDialog::Accepted);
    EXPECT_FALSE(box.colourCycleEnabled());
}

TEST_F(AboutBoxTest, TextsAndLook)
{
    EXPECT_EQ(box.windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_EQ(productName()->text(), QStringLiteral("Zelta Velmor"));
    EXPECT_TRUE(productName()->font().bold());
    EXPECT_TRUE(productName()->font().underline());
    EXPECT_EQ(productName()->font().pointSize(), 12);
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("versionLabel"))->text(),
              QStringLiteral("Версия 1.0"));
    EXPECT_TRUE(box.findChild<QPushButton*>(QStringLiteral("okButton"))->isDefault());
}

TEST(AboutBoxIcon, SmallIconIsScaledUpToFillItsSquare)
{
    // Smaller than the 49-pixel square on purpose, so that passing requires enlargement.
    QPixmap picture(32, 32);
    picture.fill(Qt::blue);
    const AboutBox box{QIcon(picture)};
    const QLabel* icon = box.findChild<QLabel*>(QStringLiteral("iconLabel"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(49, 49));
}

} // namespace
} // namespace velmor
