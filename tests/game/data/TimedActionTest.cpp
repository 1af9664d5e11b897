/*
 * Checks actions that become available again after a period, such as a gift taken once an hour,
 * and the clock and text helpers they rest on. SetActionTime records the moment as text, and
 * IsActionAvailable and GetActionDeltaTime judge it against the clock without recording anything.
 * The tests turn the wall clock with SetUtcSeconds and let time pass with Advance, to show that a
 * turned clock neither shortens nor lengthens a wait except where it cannot be told from real
 * time. The manual clock belongs to the fixture, so it keeps its time through Restart.
 */
#include "SaveDataFixture.h"

#include "game/Helper.h"

#include <functional>
#include <locale>
#include <string>
#include <vector>

namespace Torvik::Aeloria::testing {
namespace {

using TimedAction = SaveDataFixture;

constexpr int kHour = 3600;

TEST_F(TimedAction, NeverStoredIsAvailableAndStoresNothing) {
    EXPECT_TRUE(data->IsActionAvailable("gift", kHour));
    EXPECT_TRUE(data->timeActions.empty());
    EXPECT_EQ(data->GetActionTime("gift"), 0.0);
    // With no record the elapsed time is 0, not the whole span since the moment 0 that
    // GetActionTime returns.
    EXPECT_EQ(data->GetActionDeltaTime("gift"), 0.0);
}

TEST_F(TimedAction, AskingChangesNothingAndSavesNothing) {
    // Each case prepares the save data, then the availability and the elapsed time are asked
    // for with the clock set back and forward: neither the records nor the document change.
    const double day = 86400.0;
    const struct {
        const char* what;
        std::function<void(GameData&)> prepare;
    } cases[] = {
        {"never stored", [](GameData&) {}},
        {"stored an hour ago",
         [](GameData& d) { d.SetActionTime("gift", Helper::GetCurrentTime() - kHour); }},
        {"stored ahead of the clock",
         [](GameData& d) { d.SetActionTime("gift", Helper::GetCurrentTime() + kHour); }},
        {"stored a millennium ahead",
         [](GameData& d) {
             // Written straight into the list to get a text that SetActionTime would not produce
             // from the current clock. The record's key is the action's name followed by "_time".
             d.timeActions = {{"gift_time", "1e300"}};
         }},
        {"a trusted moment far ahead", [](GameData& d) { d.clockSeen = 1e300; }},
    };
    // Copies the keys and values, so the earlier snapshot stays as it was whatever happens to the
    // list, and the two can be compared as plain pairs.
    const auto records = [this] {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const TimeAction& action : data->timeActions) {
            pairs.emplace_back(action.key, action.value);
        }
        return pairs;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.prepare(*data);
        // Saved before the snapshots are taken, so that any change SaveData makes to the prepared
        // values belongs to the starting state and is not blamed on the questions below.
        data->SaveData();
        const std::string saved = Pref::GetGameData();
        const auto before = records();
        const double seen = data->clockSeen;
        // The turns add up: first the clock as it is, then a day back, then forward to where it
        // began.
        for (const double turn : {0.0, -day, day}) {
            clock.SetUtcSeconds(clock.UtcSeconds() + turn);
            // The answers are ignored here on purpose; what counts is that asking leaves no trace
            // in the records, the document or the trusted moment.
            data->IsActionAvailable("gift", kHour);
            data->IsActionAvailable("gift", kHour, false);
            data->GetActionDeltaTime("gift");
        }
        EXPECT_EQ(Pref::GetGameData(), saved);
        EXPECT_EQ(records(), before);
        EXPECT_EQ(data->clockSeen, seen);
    }
}

TEST_F(TimedAction, NeverStoredWithoutFirstTimeAvailabilityIsNotAvailableUntilTaken) {
    // The third argument decides what an action without a record is: available when true, as by
    // default, and not available when false.
    EXPECT_FALSE(data->IsActionAvailable("gift", kHour, false));
    EXPECT_TRUE(data->timeActions.empty()) << "the wait starts where the action is taken";
    data->SetActionTime("gift");
    clock.Advance(kHour);
    EXPECT_TRUE(data->IsActionAvailable("gift", kHour, false));
}

TEST_F(TimedAction, BecomesAvailableWhenTheWholeElapsedSecondsReachThePeriod) {
    struct Case {
        double storedAgo;
        bool available;
    };
    // The elapsed time is cut to whole seconds before it is compared: 3599.9 counts as 3599 and is
    // too early, 3600.9 counts as 3600 and is due.
    for (const Case c :
         {Case{kHour - 0.1, false}, Case{kHour, true}, Case{kHour + 0.9, true}, Case{0.0, false}}) {
        data->SetActionTime("gift", Helper::GetCurrentTime() - c.storedAgo);
        EXPECT_EQ(data->IsActionAvailable("gift", kHour), c.available)
            << "stored " << c.storedAgo << " s ago";
        // The elapsed time itself keeps its fraction. The tolerance leaves room for the rounding
        // of the moment when it is written as text.
        EXPECT_NEAR(data->GetActionDeltaTime("gift"), c.storedAgo, 1e-4);
    }
    EXPECT_EQ(data->timeActions.size(), 1u) << "one record per action, replaced in place";
}

TEST_F(TimedAction, TheClockSetBackOrForwardNeitherPaysEarlyNorStretchesTheWait) {
    // The moment is stored, then each step turns the wall clock by `turn` and lets `pass`
    // seconds go by; the period is an hour.
    struct Step {
        double turn;
        double pass;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool available;
    };
    const double day = 86400.0;
    // Ten turns back and ten forward cancel out and no time passes, so any availability gained
    // would come from the turning itself.
    std::vector<Step> toggledTenTimes;
    for (int i = 0; i < 10; ++i) {
        toggledTenTimes.insert(toggledTenTimes.end(), {{-day, 0.0}, {day, 0.0}});
    }
    // In the second case the wall clock ends 23 hours before the stored moment (-86400 + 3600
    // seconds), yet the action is due, so the wall clock alone cannot give the answer.
    const Case cases[] = {
        {"back a day, then 59 minutes pass", {{-day, 59 * 60.0}}, false},
        {"back a day, then the hour passes", {{-day, kHour}}, true},
        {"back a day and forward again", {{-day, 0.0}, {day, 0.0}}, false},
        {"back and forward ten times", toggledTenTimes, false},
        {"forward a day: nothing here tells it from a day away", {{day, 0.0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        data->SetActionTime("gift");
        for (const Step& step : c.steps) {
            clock.SetUtcSeconds(clock.UtcSeconds() + step.turn);
            data->IsActionAvailable("gift", kHour); // the menu looks at every turn
            clock.Advance(step.pass);
        }
        EXPECT_EQ(data->IsActionAvailable("gift", kHour), c.available);
    }
}

TEST_F(TimedAction, AClockThatWasAheadAndIsPutRightMakesNobodyWaitLongerThanAPeriod) {
    clock.SetUtcSeconds(clock.UtcSeconds() + 86400.0); // a day ahead
    data->SetActionTime("gift");
    clock.SetUtcSeconds(clock.UtcSeconds() - 86400.0); // put right
    EXPECT_FALSE(data->IsActionAvailable("gift", kHour));
    // The stored moment is now a day ahead of the clock. The elapsed time reads 0 and not -86400,
    // so the wait ends after one hour instead of twenty-five.
    EXPECT_NEAR(data->GetActionDeltaTime("gift"), 0.0, 1e-3);
    clock.Advance(kHour);
    EXPECT_TRUE(data->IsActionAvailable("gift", kHour));
}

TEST_F(TimedAction, TheTimeTheDeviceMeasuredCountsAcrossARestartButNotAcrossAReboot) {
    data->SetActionTime("gift");
    clock.Advance(-86400.0); // set back a day
    data->IsActionAvailable("gift", kHour);
    // Saved before the hour passes, so the next session has to work out that hour from what the
    // document holds.
    data->SaveData();
    clock.Advance(kHour); // the game is closed for an hour, the device keeps counting
    Restart();
    data->LoadData();
    EXPECT_TRUE(data->IsActionAvailable("gift", kHour));

    data->SetActionTime("gift");
    clock.Advance(-86400.0);
    data->IsActionAvailable("gift", kHour);
    data->SaveData();
    // This restarts the device's own count, whereas the fixture's Restart below relaunches only
    // the game. The wall clock is still behind the stored moment, and now there is no device time
    // to show that an hour went by.
    clock.Restart(); // the phone restarted: what it measured before is gone
    clock.Advance(kHour);
    Restart();
    data->LoadData();
    EXPECT_FALSE(data->IsActionAvailable("gift", kHour)) << "after a reboot an hour looks like a toggle";
    EXPECT_NEAR(data->GetActionDeltaTime("gift"), 0.0, 1e-3) << "but the wait is one period, no longer";
}

TEST_F(TimedAction, AMomentFarFromAnyClockNeverStopsTheGiftForLongerThanAPeriod) {
    // Each case damages the save data (or turns the clock far away and back); the gift, opened
    // whenever it is due, must then come back one period later, and every moment stays near now.
    const double century = 100.0 * 365.25 * 86400.0;
    const struct {
        const char* what;
        std::function<void(GameData&, eng::ManualClock&)> damage;
    } cases[] = {
        {"a trusted moment far in the future", [](GameData& d, auto&) { d.clockSeen = 1e300; }},
        {"a trusted moment just past a century ahead",
         [&](GameData& d, auto&) { d.clockSeen = Helper::GetCurrentTime() + century * 1.01; }},
        {"a device clock reading far in the past",
         [](GameData& d, auto&) {
             // The trusted moment is set to the present, so the device reading is the only damaged
             // value in this case.
             d.clockSeen = Helper::GetCurrentTime();
             d.clockSeenUptime = -1e300;
         }},
        {"a gift moment far in the future",
         [](GameData& d, auto&) {
             d.timeActions = {{"gift_time", "1e300"}};
         }},
        {"a gift moment far in the past",
         [](GameData& d, auto&) {
             d.timeActions = {{"gift_time", "-1e300"}};
         }},
        {"a trusted moment in 1970", [](GameData& d, auto&) { d.clockSeen = 1.0; }},
        {"the gift opened with the clock a thousand years ahead, then the clock put right",
         [](GameData& d, eng::ManualClock& clock) {
             // The gift is recorded while the clock is ahead and the clock is then turned back,
             // which leaves a moment a thousand years in the future.
             const double millennium = 1000.0 * 365.25 * 86400.0;
             clock.SetUtcSeconds(clock.UtcSeconds() + millennium);
             d.SetActionTime("gift");
             clock.SetUtcSeconds(clock.UtcSeconds() - millennium);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.damage(*data, clock);
        // The damage may leave the gift due or not. Taking it when it is due brings both outcomes
        // to the same point, a wait that starts now.
        if (data->IsActionAvailable("gift", kHour)) {
            data->SetActionTime("gift");
        }
        EXPECT_FALSE(data->IsActionAvailable("gift", kHour));
        EXPECT_LE(data->GetActionDeltaTime("gift"), kHour);
        clock.Advance(kHour);
        EXPECT_TRUE(data->IsActionAvailable("gift", kHour)) << "due again one period later";
        const double now = Helper::GetCurrentTime();
        EXPECT_NEAR(data->GetActionTime("gift"), now - kHour, 1.0);
        // The clock has moved an hour and availability has been asked since, yet the trusted
        // moment still stands at the opening: taking the gift moves it, asking does not.
        EXPECT_NEAR(data->clockSeen, now - kHour, 1.0) << "the moment the gift was opened";
    }
}

TEST_F(TimedAction, FollowsTheLocalClockNotUtc) {
    clock.SetUtcOffset(2 * kHour);
    data->SetActionTime("gift");
    // The stored moment is UTC plus the offset, here 7200 seconds more than the UTC reading.
    EXPECT_DOUBLE_EQ(data->GetActionTime("gift"), clock.UtcSeconds() + 2 * kHour);
}

TEST_F(TimedAction, AMomentThatDoesNotParseCountsAsNeverStored) {
    // The whole text has to be one finite number: "12abc" fails for its tail, "nan" and "inf" for
    // not being finite, and the last one for its grouping commas, although a single decimal comma
    // is accepted further down.
    for (const char* bad : {"soon", "", "12abc", "nan", "inf", "1,700,000,000"}) {
        data->timeActions = {{"gift_time", bad}};
        EXPECT_TRUE(data->IsActionAvailable("gift", kHour)) << bad;
        EXPECT_EQ(data->timeActions[0].value, bad)
            << "availability asked with first-time true stores nothing";
        EXPECT_EQ(data->GetActionTime("gift"), 0.0);
        EXPECT_EQ(data->GetActionDeltaTime("gift"), 0.0);
        EXPECT_FALSE(data->IsActionAvailable("gift", kHour, false)) << bad;
    }
}

/// A locale that writes numbers with a decimal comma, as many devices do.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(TimedAction, TheStoredMomentReadsBackTheSameWhateverTheLocale) {
    // The new locale owns the facet and deletes it with its last copy, so the plain new needs no
    // matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    data->SetActionTime("gift", 1'700'000'123.25);
    const std::string written = data->timeActions[0].value;
    // Put back before the checks, so that failure messages and later tests run under the earlier
    // locale.
    std::locale::global(previous);

    EXPECT_EQ(written, "1700000123.25");
    EXPECT_EQ(GameData::ParseMoment("1700000123,25"), 1'700'000'123.25) << "written under a comma locale";
    // The text keeps 15 significant digits, which for a moment of ten whole digits leaves five
    // decimals: .123456 becomes .12346.
    EXPECT_EQ(GameData::ParseMoment(GameData::MomentToText(1'699'999'999.123456)), 1'699'999'999.12346);
}

TEST(GameHelper, ClockHelpersReadTheWorldsLocalClock) {
    eng::World world;
    // Three days of UTC with an offset of half an hour, so the local time is 259200 + 1800 =
    // 261000 seconds, and each helper gives that moment in its own unit.
    eng::ManualClock clock(86'400.0 * 3, 1800.0);
    world.SetClock(&clock);
    EXPECT_DOUBLE_EQ(Helper::GetCurrentTime(), 86'400.0 * 3 + 1800.0);
    EXPECT_DOUBLE_EQ(Helper::GetCurrentTimeInDays(), 3.0 + 1800.0 / 86'400.0);
    EXPECT_DOUBLE_EQ(Helper::GetCurrentTimeInMills(), (86'400.0 * 3 + 1800.0) * 1000.0);
}

TEST(GameHelper, GenerateUidIsUtcSecondsThenTwoDrawsAndRepeatsWithTheSeed) {
    auto generate = [] {
        // A new world with the same seed on each call starts the random draws over, which is why
        // the second call can be expected to repeat the first.
        eng::World world(42);
        eng::ManualClock clock(1'700'000'000.75, 7200.0);
        world.SetClock(&clock);
        return Helper::GenerateUID();
    };
    const std::string uid = generate();
    // The prefix is the UTC time with its fraction cut off; the offset of 7200 seconds must not
    // show in it. Searching backwards from position 0 makes rfind a test for a prefix.
    EXPECT_EQ(uid.rfind("1700000000", 0), 0u) << uid;
    EXPECT_GT(uid.size(), 10u + 2u);
    EXPECT_LE(uid.size(), 10u + 12u);
    EXPECT_EQ(generate(), uid);
}

TEST(GameHelper, TimeConvertShowsMinutesAndSecondsOnly) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the hour is dropped. Fractions are cut
    // and not rounded, and a negative time shows as zero.
    EXPECT_EQ(Helper::TimeConvert(3725), "02:05");
    EXPECT_EQ(Helper::TimeConvert(59.9), "00:59");
    EXPECT_EQ(Helper::TimeConvert(0), "00:00");
    EXPECT_EQ(Helper::TimeConvert(-5), "00:00");
}

} // namespace
} // namespace Torvik::Aeloria::testing
