/*
 * Plays whole runs with the assists chosen in the control dialog and checks that an assisted run
 * is marked and its best kept apart. The script makes the choice, a callback copies state from the
 * live game, and the trace shows how the run was recorded. Each case starts from an emptied data
 * folder.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria::test {
namespace {

using AssistsFlowTest = FlowFixture;

TEST_F(AssistsFlowTest, AnAssistedRunSaysSoInItsResultAndTheSpeedPacesTheWallClockOnly) {
    struct Case {
        const char* what;
        std::string choices;
        bool assisted;
        float pace;
    };
    // The last case shows that the speed in force when the run starts is what counts: 60 %
    // followed by 100 % leaves the run unassisted at pace 1.
    const Case cases[] = {
        {"no assist", "", false, 1.0f},
        {"the assisted steering", R"({"tap": "ControlAssist"}
)",
         true, 1.0f},
        {"80 %", R"({"tap": "ControlSpeed80"}
)",
         true, 0.8f},
        {"60 %, then back to 100 % before the run", R"({"tap": "ControlSpeed60"}
{"tap": "ControlSpeed100"}
)",
         false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool shown = false;
        float pace = 0.0f;
        const FlowRun run = Play(
            kToControlChoice + c.choices + R"({"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog"}
{"wait": 0.5}
{"quit": true})",
            [&](GameApp& game) {
                const eng::GameObject* mark = game.GetWorld().FindObject("Assisted");
                // A mark that is absent and one that is hidden both count as not shown.
                shown = mark && mark->ActiveInHierarchy();
                pace = game.GetWorld().WallPace();
            },
            GoalMetAtOnce);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(shown, c.assisted);
        EXPECT_FLOAT_EQ(pace, c.pace);
        ASSERT_EQ(run.Events("run_end").size(), 1u);
        // An unassisted run leaves the key out altogether, so its presence alone is the sign.
        EXPECT_EQ(run.Events("run_end")[0].contains("assists"), c.assisted);
        // Choices and bests stored by this case would otherwise carry over into the next one.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(AssistsFlowTest, AnAssistedClimbKeepsItsBestApartAndNeverHoldsTheDaysBest) {
    for (const char* climb : {"EndlessButton", "DailyButton"}) {
        SCOPED_TRACE(climb);
        GameDataState kept;
        const FlowRun run = Play(std::string(R"({"waitFor": ")") + climb + R"("}
{"tap": ")" + climb + R"("}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlAssist"}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"wait": 8}
{"quit": true})",
                                 [&](GameApp&) { kept = *GameData::Ins(); });
        ASSERT_EQ(run.exitCode, 0);
        // Both climbs must leave the unassisted best at 0, although the endless one does gain
        // height.
        EXPECT_EQ(kept.endlessBestHeight, 0);
        EXPECT_TRUE(kept.dailyBests.empty());
        if (std::string(climb) == "EndlessButton") {
            EXPECT_GT(kept.endlessAssistedBestHeight, 0) << "the assist alone climbs";
        } else {
            EXPECT_EQ(kept.endlessAssistedBestHeight, 0) << "a day's climb keeps no best of its own";
        }
        std::filesystem::remove_all(dataDir);
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
