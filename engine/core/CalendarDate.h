#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Clock;

/// A day of the proleptic Gregorian calendar, as written "YYYY-MM-DD" (years 1 to 9999). Pure
/// arithmetic: no time zone, no C library calendar, so every platform reads a moment as the
/// same day.
struct CalendarDate {
    int year = 1970;
    int month = 1; ///< 1 to 12
    int day = 1;   ///< 1 to the month's length

    /// The date of `text` written exactly "YYYY-MM-DD"; nothing for any other shape or for a day
    /// the calendar has not (2027-02-29, 2027-13-01).
    static std::optional<CalendarDate> Parse(std::string_view text);
    /// The day `days` days after 1970-01-01 (before it when negative).
    static CalendarDate FromDaysSinceEpoch(std::int64_t days);
    /// The UTC day of `utcSeconds` seconds since 1970-01-01 00:00:00 UTC; a moment that is not a
    /// number, or outside years 1 to 9999, reads as 1970-01-01.
    static CalendarDate OfUtcSeconds(double utcSeconds);
    /// Today in UTC by `clock`'s wall clock: the same day for everyone, whatever their time zone.
    static CalendarDate TodayUtc(const Clock& clock);

    /// Days since 1970-01-01 (negative before it).
    std::int64_t DaysSinceEpoch() const;
    /// "YYYY-MM-DD".
    std::string Text() const;

    bool operator==(const CalendarDate&) const = default;
};

} // namespace eng
