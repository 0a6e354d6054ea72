#pragma once
// The autosave timer as the settings drive it. Its on/off state and its interval are set
// apart, and the timer runs only while it is on and its interval is positive: an interval of
// 0 leaves it idle even when it is on. The count starts anew only when the state or the
// interval actually changes; setting the same value again leaves a running count alone.

#include <cstdint>

class QTimer;

namespace velmor::settings {

// A timer that was never switched here counts as on exactly when it is running.
bool timerEnabled(const QTimer& timer);
void setTimerEnabled(QTimer& timer, bool enabled);

// A product of minutes that is 0 or negative keeps the timer idle; one beyond what a timer
// can count is held at the longest interval it can.
void setTimerInterval(QTimer& timer, int64_t milliseconds);

} // namespace velmor::settings
