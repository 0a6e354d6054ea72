/*
 * Checks where a dialog goes beside a window: right, left, below, above, or over the text's
 * corner, in that order of preference.
 */
#include "DialogPlacement.h"

#include <gtest/gtest.h>

using velmor::format::placeBeside;

TEST(DialogPlacement, TheDialogOpensBesideTheWindowAndNeverOverTheTextWhenThereIsRoom)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize dialog(300, 120);
    // Edges are position plus size. The first window ends at 100 + 489 = 589, where the dialog
    // starts. The last fills the screen, so the corner is 1280 - 300 = 980 and 1000 - 120 = 880.
    const struct
    {
        const char* where;
        QRect window;
        QRect textArea;
        QPoint corner;
    } cases[] = {
        {"right of the window", {100, 100, 489, 355}, {105, 170, 479, 260}, {589, 170}},
        {"left of a window at the right edge",
         {900, 100, 380, 355},
         {905, 170, 370, 260},
         {600, 170}},
        {"below a window as wide as the screen",
         {100, 100, 1100, 300},
         {105, 170, 1090, 200},
         {105, 400}},
        {"above a wide window at the bottom", {0, 600, 1280, 424}, {0, 660, 1280, 340}, {0, 480}},
        {"in the lower right corner of a maximised window's text",
         {0, 0, 1280, 1024},
         {0, 60, 1280, 940},
         {980, 880}},
    };
    for (const auto& c : cases) {
        const QPoint at = placeBeside(c.window, c.textArea, dialog, screen);
        EXPECT_EQ(at, c.corner) << c.where;
        const QRect placed(at, dialog);
        EXPECT_TRUE(screen.contains(placed)) << c.where;
        // Only a window that fills the screen may have its text covered.
        if (c.window != screen) {
            EXPECT_FALSE(placed.intersects(c.textArea)) << c.where;
        }
    }
}
