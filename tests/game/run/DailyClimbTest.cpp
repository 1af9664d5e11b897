#include "game/run/DailyClimb.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

// The values were worked out apart from this code (FNV-1a 64 of "date|stamp", the halves folded by
// exclusive or): a change here changes every player's daily layout.
TEST(DailyClimb, TheLayoutSeedIsAFixedHashOfTheDateAndTheContent) {
    struct Case {
        const char* date;
        const char* stamp;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"2027-01-04", "0123456789abcdef", 148353057u},  {"2027-01-05", "0123456789abcdef", 2730669638u},
        {"2027-01-04", "fedcba9876543210", 4054811826u}, {"2000-02-29", "", 3055997706u},
        {"9999-12-31", "ffffffffffffffff", 2215141638u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyClimb::LayoutSeed(c.date, c.stamp), c.seed) << c.date << " " << c.stamp;
    }
}

TEST(DailyClimb, TodayIsTheUtcDateOfTheClock) {
    // 23:30 UTC on the 4th: already the 5th in Tokyo, which must not matter.
    const eng::ManualClock clock(1799105400.0, 9.0 * 3600.0);
    EXPECT_EQ(DailyClimb::Today(clock), "2027-01-04");
    EXPECT_TRUE(DailyClimb::IsDate("2027-01-04"));
    EXPECT_FALSE(DailyClimb::IsDate("2027-02-30"));
}

} // namespace
} // namespace Torvik::Aeloria
