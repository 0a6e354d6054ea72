#include "TimerSwitch.h"

#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace velmor::settings {
namespace {

// QTimer has no on-but-idle state, so the switch is kept beside it on the timer itself.
constexpr const char* EnabledProperty = "velmorTimerEnabled";

void restart(QTimer& timer)
{
    if (timerEnabled(timer) && timer.interval() > 0)
        timer.start();
    else
        timer.stop();
}

} // namespace

bool timerEnabled(const QTimer& timer)
{
    const QVariant enabled = timer.property(EnabledProperty);
    return enabled.isValid() ? enabled.toBool() : timer.isActive();
}

void setTimerEnabled(QTimer& timer, bool enabled)
{
    const bool changed = timerEnabled(timer) != enabled;
    timer.setProperty(EnabledProperty, enabled);
    if (changed)
        restart(timer);
}

void setTimerInterval(QTimer& timer, int64_t milliseconds)
{
    const int interval =
        static_cast<int>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
    if (interval == timer.interval())
        return;
    // Remember the switch before setInterval, which may restart a running timer by itself.
    const bool enabled = timerEnabled(timer);
    timer.setProperty(EnabledProperty, enabled);
    timer.setInterval(interval);
    restart(timer);
}

} // namespace velmor::settings
