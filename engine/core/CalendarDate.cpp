/*
 * Converts between calendar dates, day counts from 1970-01-01 and "YYYY-MM-DD" text, using integer
 * arithmetic alone. A moment in seconds is floored to a day count, range-checked and then split
 * into year, month and day. Parsing validates against the month lengths, while the day-count
 * conversions and the text output trust their input.
 */
#include "engine/core/CalendarDate.h"

#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
/// 0001-01-01 and 9999-12-31 as days since 1970-01-01.
constexpr std::int64_t kFirstDay = -719162;
constexpr std::int64_t kLastDay = 2932896;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kLengths[month - 1];
}

// Signs and spaces are refused; callers pass at most four characters, so `value` cannot overflow.
bool ReadDigits(std::string_view text, int& value) {
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    CalendarDate date;
    if (!ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
        !ReadDigits(text.substr(8, 2), date.day)) {
        return std::nullopt;
    }
    // The month is checked before `DaysInMonth`, which indexes its table with `month - 1`.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

// The civil-from-days and days-from-civil conversions count in 400-year eras of 146097 days,
// with years starting in March so that the leap day falls at a year's end.
CalendarDate CalendarDate::FromDaysSinceEpoch(std::int64_t days) {
    // Moves day 0 to 0000-03-01, the start of an era.
    const std::int64_t z = days + 719468;
    // Division truncates toward zero, so negatives are shifted first: z = -1 gives era -1, not 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing: the era's last day, 146096, gives 145999 / 365 = 399,
    // not 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March span 153 days. Day 31 gives 157 / 153 = 1, which is April, and the
    // next line gives day 1.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::int64_t CalendarDate::DaysSinceEpoch() const {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::OfUtcSeconds(double utcSeconds) {
    if (!std::isfinite(utcSeconds)) {
        return {};
    }
    // Floor, not truncation: -1 second belongs to day -1, 1969-12-31.
    const double days = std::floor(utcSeconds / static_cast<double>(kSecondsPerDay));
    // Compared as doubles, because casting a value too large for the integer is undefined.
    if (days < static_cast<double>(kFirstDay) || days > static_cast<double>(kLastDay)) {
        return {};
    }
    return FromDaysSinceEpoch(static_cast<std::int64_t>(days));
}

CalendarDate CalendarDate::TodayUtc(const Clock& clock) {
    return OfUtcSeconds(clock.UtcSeconds());
}

std::string CalendarDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

} // namespace eng
