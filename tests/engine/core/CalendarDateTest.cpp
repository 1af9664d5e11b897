/*
 * Checks that calendar dates convert between text, day numbers and UTC seconds without loss, using
 * the Gregorian leap rule carried back to year 1. Text is accepted in one exact form, day numbers
 * count from 1970-01-01 as day 0, and a moment is cut down to its UTC day. Moments outside what a
 * date can hold fall back to the epoch.
 */
#include "engine/core/CalendarDate.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace eng {
namespace {

TEST(CalendarDate, ParseTakesOnlyDaysTheCalendarHas) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"2027-01-04", true},  {"2024-02-29", true},   {"2000-02-29", true},
        {"0001-01-01", true},  {"9999-12-31", true},   {"2027-02-29", false},
        {"1900-02-29", false}, {"2027-04-31", false},  {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-01-00", false},  {"0000-01-01", false},
        {"2027-1-04", false},  {"2027-01-04 ", false}, {" 2027-01-04", false},
        {"2027/01/04", false}, {"+027-01-04", false},  {"2027-01-0x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<CalendarDate> date = CalendarDate::Parse(c.text);
        EXPECT_EQ(date.has_value(), c.accepted) << c.text;
        // A wrongly refused text has already failed above, so an empty optional is skipped rather
        // than dereferenced.
        if (date) {
            EXPECT_EQ(date->Text(), c.text) << "reads back as written";
        }
    }
}

TEST(CalendarDate, DaysCountFromTheEpochBothWaysAcrossLeapYears) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}).DaysSinceEpoch(), 0);
    // 57 years of 365 days make 20805, the 14 leap days from 1972 to 2024 bring it to 20819, and
    // January 4th is 3 days on: 20822.
    EXPECT_EQ((CalendarDate{2027, 1, 4}).DaysSinceEpoch(), 20822);
    EXPECT_EQ((CalendarDate{1, 1, 1}).DaysSinceEpoch(), -719162);
    EXPECT_EQ((CalendarDate{9999, 12, 31}).DaysSinceEpoch(), 2932896);
    // Every day of four centuries (three of them without a leap day) maps back to itself.
    CalendarDate previous = CalendarDate::FromDaysSinceEpoch(-146097);
    // 146097 is one full leap cycle, 400 * 365 + 97. ASSERT stops at the first bad day instead of
    // reporting thousands.
    for (std::int64_t day = -146096; day <= 146097; ++day) {
        const CalendarDate date = CalendarDate::FromDaysSinceEpoch(day);
        ASSERT_EQ(date.DaysSinceEpoch(), day) << date.Text();
        ASSERT_TRUE(CalendarDate::Parse(date.Text())) << date.Text();
        ASSERT_NE(date, previous);
        previous = date;
    }
}

TEST(CalendarDate, AMomentIsItsUtcDayWhateverTheLocalTimeZone) {
    struct Case {
        double utcSeconds;
        const char* day;
    };
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Rounding must go down, not towards zero: -1.0 belongs to day -1. 253402300799 is the last
    // second of year 9999, so one second more gives the epoch, as NaN does.
    const Case cases[] = {
        {0.0, "1970-01-01"},
        {86399.9, "1970-01-01"},
        {86400.0, "1970-01-02"},
        {-1.0, "1969-12-31"},
        {951782400.0, "2000-02-29"},
        {1798934400.5, "2027-01-03"},
        {253402300799.0, "9999-12-31"},
        {253402300800.0, "1970-01-01"},
        {kNaN, "1970-01-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarDate::OfUtcSeconds(c.utcSeconds).Text(), c.day) << c.utcSeconds;
    }
    // Half past midnight UTC on the 4th is still the 3rd in New York and already noon in Auckland.
    for (const double offset : {-5.0 * 3600.0, 0.0, 13.0 * 3600.0}) {
        const ManualClock clock(1799022600.0, offset);
        EXPECT_EQ(CalendarDate::TodayUtc(clock).Text(), "2027-01-04") << offset;
    }
}

} // namespace
} // namespace eng
