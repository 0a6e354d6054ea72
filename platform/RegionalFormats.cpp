/*
 * Turns a date and time into text by taking the locale's own pattern from the C library and
 * filling it with strftime. The public functions differ only in the pattern they ask for, and
 * those without a locale name pass "" for the user's.
 */
#include "RegionalFormats.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace velmor {
namespace {

// Formats `when` with the LC_TIME item `item` (T_FMT or D_FMT) of the named
// locale; a locale that is not installed falls back to the C one.
QString format(const QDateTime& when, nl_item item, const char* localeName)
{
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, localeName, locale_t(nullptr));
    if (!loc)
        loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    const char* pattern =
        loc ? nl_langinfo_l(item, loc) : (item == T_FMT ? "%H:%M:%S" : "%m/%d/%y");

    const QDate d = when.date();
    const QTime t = when.time();
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    // Qt numbers Sunday 7 and tm numbers it 0; the remainder maps one to the other.
    tm.tm_wday = d.dayOfWeek() % 7;
    tm.tm_yday = d.dayOfYear() - 1;
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    tm.tm_isdst = -1;

    char buffer[128];
    const std::size_t n = loc ? strftime_l(buffer, sizeof buffer, pattern, &tm, loc)
                              : std::strftime(buffer, sizeof buffer, pattern, &tm);
    // `pattern` points into the locale's data, so the locale may be freed only after the
    // formatting is done.
    if (loc)
        freelocale(loc);
    return QString::fromUtf8(buffer, qsizetype(n));
}

} // namespace

QString longTimeString(const QDateTime& when, const char* localeName)
{
    return format(when, T_FMT, localeName);
}

QString shortDateString(const QDateTime& when, const char* localeName)
{
    return format(when, D_FMT, localeName);
}

QString longTimeString(const QDateTime& when)
{
    return longTimeString(when, "");
}

QString shortDateString(const QDateTime& when)
{
    return shortDateString(when, "");
}

} // namespace velmor
