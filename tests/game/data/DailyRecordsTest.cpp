/*
 * Checks how daily best records are raised and how the list is cut to seven. Raise is given the
 * day played and today's date separately, changes that day's record only for a better run, and
 * prunes the list afterwards. Prune drops whatever lies farthest from today, in either direction,
 * and the results come out in date order. Dates reduces a list to its dates so that a whole
 * outcome can be compared at once.
 */
#include "game/data/DailyRecords.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

std::vector<std::string> Dates(const std::vector<DailyBest>& records) {
    std::vector<std::string> dates;
    for (const DailyBest& record : records) {
        dates.push_back(record.date);
    }
    return dates;
}

/// A record for each day from 2027-01-01 to 2027-01-07.
std::vector<DailyBest> AWeek() {
    std::vector<DailyBest> records;
    for (int day = 1; day <= 7; ++day) {
        // Height and score grow with the day. The fixed "0" before the day only suits single
        // digits, so a longer list would need other padding.
        records.push_back({"2027-01-0" + std::to_string(day), day, day * 10});
    }
    return records;
}

TEST(DailyRecords, ARunRaisesItsDayOnlyWhenItIsBetter) {
    struct Step {
        const char* what;
        int height;
        int score;
        bool changed;
        int heightAfter;
        int scoreAfter;
    };
    // The steps build on one another, each starting from the record the last one left. Height
    // decides first and score only breaks a tie: 4 with 90 points loses to 5 with 40, while 8 with
    // 10 points beats 5 with 50.
    const Step steps[] = {
        {"the day's first run", 5, 40, true, 5, 40},    {"lower", 4, 90, false, 5, 40},
        {"as high, fewer points", 5, 30, false, 5, 40}, {"as high, more points", 5, 50, true, 5, 50},
        {"higher, fewer points", 8, 10, true, 8, 10},   {"the same again", 8, 10, false, 8, 10},
    };
    std::vector<DailyBest> records = {{"2027-01-03", 20, 200}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(DailyRecords::Raise(records, "2027-01-04", step.height, step.score, "2027-01-04"),
                  step.changed);
        const DailyBest* day = DailyRecords::Find(records, "2027-01-04");
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->height, step.heightAfter);
        EXPECT_EQ(day->score, step.scoreAfter);
    }
    const DailyBest* other = DailyRecords::Find(records, "2027-01-03");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->height, 20) << "another day's record is its own";
}

TEST(DailyRecords, PruningKeepsTheWeekAroundTodayWhateverTheClockSays) {
    struct Case {
        const char* what;
        const char* played;
        const char* today;
        std::vector<std::string> kept;
    };
    // Each case adds an eighth day to the week, so exactly one has to go. From 2027-01-08 the
    // farthest is the 1st, seven days back; from 2026-12-31 it is the 7th, seven days ahead. In
    // the last case the day just played is itself the farthest.
    const Case cases[] = {
        {"a new day drops the oldest",
         "2027-01-08",
         "2027-01-08",
         {"2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07", "2027-01-08"}},
        // The clock set back to the 3rd: the days after it are kept, the farthest one goes.
        {"a clock set back keeps the days ahead",
         "2026-12-31",
         "2026-12-31",
         {"2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06"}},
        // A year ahead: a single day of the real week is lost, not the week.
        {"a clock far ahead costs one day",
         "2028-01-04",
         "2028-01-04",
         {"2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07", "2028-01-04"}},
        {"an old day played today goes at once",
         "2026-06-01",
         "2027-01-07",
         {"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DailyBest> records = AWeek();
        DailyRecords::Raise(records, c.played, 1, 1, c.today);
        EXPECT_EQ(Dates(records), c.kept);
    }
}

TEST(DailyRecords, TodayIsNeverPrunedAndNoDateGoesFirst) {
    std::vector<DailyBest> records = AWeek();
    // Nine records have to become seven: "someday" is no date and goes first, then 2027-01-07 as
    // the farthest from today. The 1999 record is added at the end but expected at the front, so
    // the outcome is sorted as well.
    records.insert(records.begin(), DailyBest{"someday", 99, 99});
    records.push_back({"1999-01-01", 1, 1});
    DailyRecords::Prune(records, "1999-01-01");
    EXPECT_EQ(Dates(records),
              (std::vector<std::string>{"1999-01-01", "2027-01-01", "2027-01-02", "2027-01-03", "2027-01-04",
                                        "2027-01-05", "2027-01-06"}));
}

} // namespace
} // namespace Torvik::Aeloria
