/*
 * Checks that a timer's switch and its interval are kept apart: interval 0 idles an enabled timer
 * without switching it off, and a timer switched off stays off when its interval changes. The
 * fixture starts each test with a timer running at 60000 ms.
 */
#include "TimerSwitch.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

namespace velmor::settings {
namespace {

class TimerSwitch : public testing::Test
{
protected:
    TimerSwitch()
    {
        // A coarse timer rounds its remaining time, which would blur a restart.
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(60000);
        timer.start();
    }
    QTimer timer;
};

TEST_F(TimerSwitch, IntervalZeroKeepsAnEnabledTimerIdle)
{
    setTimerInterval(timer, 0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(timerEnabled(timer));
    setTimerInterval(timer, 300000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 300000);
}

TEST_F(TimerSwitch, OffStaysOffWhateverTheInterval)
{
    setTimerEnabled(timer, false);
    EXPECT_FALSE(timer.isActive());
    setTimerInterval(timer, 5000);
    EXPECT_FALSE(timer.isActive());
    setTimerEnabled(timer, true);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 5000);
}

TEST_F(TimerSwitch, SameValuesLeaveTheCountRunningAChangeRestartsIt)
{
    // After 40 ms an untouched count has about 59960 left and a restarted one nearly 60000; the 20
    // ms margin tells them apart.
    QTest::qWait(40);
    setTimerEnabled(timer, true);
    setTimerInterval(timer, 60000);
    EXPECT_LE(timer.remainingTime(), 60000 - 20);

    setTimerInterval(timer, 120000);
    EXPECT_GT(timer.remainingTime(), 120000 - 20);
}

TEST_F(TimerSwitch, ProductsOutOfRange)
{
    setTimerInterval(timer, -60000);
    EXPECT_FALSE(timer.isActive());
    // The product, 5999999940000, needs 64 bits. It is held at the largest int rather than
    // wrapped.
    setTimerInterval(timer, int64_t{99999999} * 60000);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace velmor::settings
