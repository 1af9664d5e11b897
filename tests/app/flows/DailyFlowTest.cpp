/*
 * Plays the daily climb under a clock set by hand and checks that the UTC date alone decides the
 * climb, its best and its ghost. Each test starts one or more games on the same data folder, so
 * what one game stores is there for the next unless the test deletes the folder. Results come from
 * two places: the trace, for run events and platforms, and a callback that reads the live game.
 * The clock has to be set anew for each game.
 */
#include "app/flows/FlowFixture.h"
#include "app/replay/GhostWatch.h"
#include "engine/core/Clock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/UIText.h"
#include "game/replay/ReplayShelf.h"

namespace Torvik::Aeloria::test {
namespace {

/// Half past midnight UTC on 2027-01-04.
constexpr double kJanuaryFourth = 1799022600.0;
// Added to the start time it gives 00:30 UTC on the 5th, which is the next daily climb.
constexpr double kDay = 86400.0;

/// The daily climb played from the menu's button with tilt steering, lost by tilting hard right.
const std::string kDailyLost = R"({"waitFor": "DailyButton"}
{"tap": "DailyButton"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlTilt"}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"tilt": -1}
{"waitFor": "GameoverDialog", "timeout": 30}
{"wait": 0.5}
{"tilt": 0}
)";

/// Level 1 lost the same way, then back to the menu: the menu has drawn from the random source
/// and the pools hold a level's objects before the daily climb starts.
const std::string kLevelFirst = R"({"waitFor": "LevelButton"}
{"tap": "LevelButton"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlTilt"}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"tilt": -1}
{"waitFor": "GameoverDialog", "timeout": 30}
{"wait": 0.5}
{"tilt": 0}
{"tap": "GameoverHome"}
{"waitFor": "DailyButton"}
{"wait": 0.7}
{"tap": "DailyButton"}
)";

/// From the daily run's play button: three seconds left alone, then quit.
const std::string kPlayThreeSeconds = R"({"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"wait": 3}
{"quit": true}
)";

std::string TextOf(GameApp& game, const std::string& name) {
    eng::GameObject* object = game.GetWorld().FindObject(name);
    const eng::UIText* text = object ? object->GetComponent<eng::UIText>() : nullptr;
    // The name in the placeholder shows in a failed comparison which object was not found.
    return text ? text->text : "<missing " + name + ">";
}

/// The platforms placed in the last run of `run`, without the moments they were placed at.
std::vector<eng::Json> LastRunPlatforms(const FlowRun& run) {
    // Each run_start empties the list, so platforms of earlier runs are dropped and only those
    // after the last start remain.
    std::vector<eng::Json> platforms;
    for (const eng::Json& line : run.trace) {
        if (line.value("event", "") == "run_start") {
            platforms.clear();
        } else if (line.value("event", "") == "platform_spawned") {
            eng::Json fields = line;
            // The time and frame depend on how long the menus took, so two equal climbs would
            // differ in them.
            fields.erase("t");
            fields.erase("frame");
            platforms.push_back(fields);
        }
    }
    return platforms;
}

class DailyFlowTest : public FlowFixture {
protected:
    /// The next game's clock: `utcSeconds`, its local time zone five hours behind UTC.
    std::function<void(GameApp&)> OnTheClock(double utcSeconds) {
        // The time is set here, at the call, and not when the returned function runs. Two calls
        // made before the first game starts would put both games on the later time.
        clock.SetUtcSeconds(utcSeconds);
        return [this](GameApp& game) { game.GetWorld().SetClock(&clock); };
    }

    // Five hours behind, 00:30 UTC on the 4th is 19:30 on the 3rd, so code that used the local
    // date would name the wrong day. The world is given a pointer to this clock, so it lives in
    // the fixture.
    eng::ManualClock clock{kJanuaryFourth, -5.0 * 3600.0};
};

TEST_F(DailyFlowTest, TheButtonPlaysTodaysClimbWithItsOwnBestAndTheMenuShowsIt) {
    std::string dayShown;
    std::string bestShown;
    std::string labelShown;
    const FlowRun lost = Play(
        kDailyLost + R"({"quit": true})",
        [&](GameApp& game) {
            dayShown = TextOf(game, "DailyDay");
            bestShown = TextOf(game, "BestScore");
            labelShown = TextOf(game, "ScoreLabel");
        },
        OnTheClock(kJanuaryFourth));
    ASSERT_EQ(lost.exitCode, 0);
    const std::vector<eng::Json> starts = lost.Events("run_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].value("endless", false));
    EXPECT_EQ(starts[0].value("daily", ""), "2027-01-04") << "the UTC day, not the local one (the 3rd)";
    const std::vector<eng::Json> ends = lost.Events("run_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].value("daily", ""), "2027-01-04");
    // The fallback of -1 keeps a missing height from passing as a climb of 0 m.
    const int height = ends[0].value("height", -1);
    EXPECT_EQ(dayShown, "Daily 2027-01-04");
    EXPECT_EQ(bestShown, "Best of the Day : " + std::to_string(height) + " m");
    EXPECT_EQ(labelShown, "New Best Height");

    const std::string stored = eng::AtomicFile::Read(dataDir / "prefs.json").value_or("");
    // The save is a JSON text stored as a string inside prefs.json, so its quotes are escaped in
    // the file and the backslashes belong to the search.
    EXPECT_NE(stored.find(R"(\"endlessBestHeight\":0)"), std::string::npos)
        << "the endless climb's best is its own";
    EXPECT_TRUE(std::filesystem::exists(ReplayShelf(dataDir).DailyPath("2027-01-04")));

    std::string menuLine;
    std::string nextDayLine;
    // The data folder is kept from the lost run, so this game must read the day's best from the
    // disk. One day later the same folder yields no best.
    ASSERT_EQ(Play(R"({"waitFor": "DailyButton"}
{"wait": 0.2}
{"quit": true})",
                   [&](GameApp& game) { menuLine = TextOf(game, "DailyInfo"); }, OnTheClock(kJanuaryFourth))
                  .exitCode,
              0);
    ASSERT_EQ(Play(R"({"waitFor": "DailyButton"}
{"wait": 0.2}
{"quit": true})",
                   [&](GameApp& game) { nextDayLine = TextOf(game, "DailyInfo"); },
                   OnTheClock(kJanuaryFourth + kDay))
                  .exitCode,
              0);
    EXPECT_EQ(menuLine, "2027-01-04  Best " + std::to_string(height) + " m");
    EXPECT_EQ(nextDayLine, "2027-01-05  Best -");
}

TEST_F(DailyFlowTest, TheSameDayIsTheSameClimbWhateverTheMenuDidBeforeAndTheNextDayIsAnother) {
    // Takes the daily script up to the tap on the play button and leaves out the tilt that loses
    // the run, so the player is left alone for three seconds as in the other two runs.
    const FlowRun direct = Play(kDailyLost.substr(0, kDailyLost.find(R"({"tap": "PlayButton"})")) +
                                    R"({"tap": "PlayButton"}
{"wait": 3}
{"quit": true})",
                                {}, OnTheClock(kJanuaryFourth));
    ASSERT_EQ(direct.exitCode, 0);
    // Without this the second game would start with the first one's control choice, and its script
    // waits for the dialog that asks for it.
    std::filesystem::remove_all(dataDir);
    // One hour later it is 01:30 UTC, another moment of the same day.
    const FlowRun roundabout = Play(kLevelFirst + kPlayThreeSeconds, {}, OnTheClock(kJanuaryFourth + 3600.0));
    ASSERT_EQ(roundabout.exitCode, 0);
    // The first start is level 1 and the second the daily climb, which is why the last event is
    // the one examined.
    ASSERT_EQ(roundabout.Events("run_start").size(), 2u);
    EXPECT_EQ(roundabout.Events("run_start").back().value("daily", ""), "2027-01-04");

    const std::vector<eng::Json> platforms = LastRunPlatforms(direct);
    // Two empty lists would also be equal, so the comparison below needs this.
    ASSERT_GT(platforms.size(), 10u);
    EXPECT_EQ(LastRunPlatforms(roundabout), platforms);

    std::filesystem::remove_all(dataDir);
    // The script is the same as in the roundabout run and only the clock has moved on, so a
    // different climb comes from the date.
    const FlowRun nextDay = Play(kLevelFirst + kPlayThreeSeconds, {}, OnTheClock(kJanuaryFourth + kDay));
    ASSERT_EQ(nextDay.exitCode, 0);
    EXPECT_EQ(nextDay.Events("run_start").back().value("daily", ""), "2027-01-05");
    EXPECT_NE(LastRunPlatforms(nextDay), platforms);
}

TEST_F(DailyFlowTest, TheDaysGhostRacesOnlyInThatDaysClimb) {
    // This game leaves the day's replay and the control choice in the data folder. The scripts
    // below rely on both: they go from the menu straight to the play button, without the control
    // dialog.
    ASSERT_EQ(Play(kDailyLost + R"({"quit": true})", {}, OnTheClock(kJanuaryFourth)).exitCode, 0);
    struct Case {
        const char* what;
        std::string script;
        double utcSeconds;
        int ghosts;
    };
    const Case cases[] = {
        {"the same day again", R"({"waitFor": "DailyButton"}
{"tap": "DailyButton"}
)" + kPlayThreeSeconds,
         kJanuaryFourth, 1},
        {"the next day", R"({"waitFor": "DailyButton"}
{"tap": "DailyButton"}
)" + kPlayThreeSeconds,
         kJanuaryFourth + kDay, 0},
        {"the endless climb", R"({"waitFor": "EndlessButton"}
{"tap": "EndlessButton"}
)" + kPlayThreeSeconds,
         kJanuaryFourth, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GhostWatch* watch = nullptr;
        // Starting at -1 keeps a callback that never ran from passing as a run with 0 ghosts.
        int ghosts = -1;
        const std::function<void(GameApp&)> onTheClock = OnTheClock(c.utcSeconds);
        const FlowRun run = Play(
            c.script,
            [&](GameApp&) {
                ASSERT_NE(watch, nullptr) << "the run ended before its world was set up";
                // The watch belongs to the game's world, so its count is copied out while the game
                // still exists.
                ghosts = watch->ghosts;
            },
            [&](GameApp& game) {
                // The start-up callback has to do two jobs here, setting the clock and adding the
                // watch, so the function from OnTheClock is called inside it.
                onTheClock(game);
                watch = &game.GetWorld().AddService<GhostWatch>();
            });
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(ghosts, c.ghosts);
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
