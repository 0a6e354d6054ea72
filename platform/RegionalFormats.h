#pragma once
// The user's regional time and date forms, as the C library's LC_TIME gives
// them: the long time form (hours, minutes, seconds with the region's
// separator, and the morning/afternoon text for 12-hour regions) and the
// short date form. The clock, the time/date stamps and the stamp line of a
// new document all use these, so they always agree.

#include <QDateTime>
#include <QString>

namespace velmor {

QString longTimeString(const QDateTime& when);
QString shortDateString(const QDateTime& when);

// Same, for a locale named explicitly ("ru_RU.UTF-8"); "" is the user's own.
QString longTimeString(const QDateTime& when, const char* localeName);
QString shortDateString(const QDateTime& when, const char* localeName);

} // namespace velmor
