/*
 * Plays two whole stories from script files: a first launch that loses and replays, and a
 * completed first level that leads to the next. The order of scenes, dialogs and run states is
 * read from the trace, while saved choices and level progress are copied out of GameData by a
 * callback.
 */
#include "app/flows/FlowFixture.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria::test {
namespace {

using RunFlowTest = FlowFixture;

TEST_F(RunFlowTest, FirstLaunchChoosesTheControlPlaysLosesAndReplays) {
    // Both locals start on values other than the expected ones, so the checks pass only if the
    // callback has read the player's choice.
    MobileControlType control = MobileControlType::Touch;
    bool confirmed = false;
    const FlowRun run = Play(ScriptFile("first_run.jsonl"), [&](GameApp&) {
        control = GameData::Ins()->controlType;
        confirmed = GameData::Ins()->isControlConfirmed;
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay", "Gameplay"}));
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "ChoseControl (13)", "Gameover (5)"}))
        << "the replay starts without asking for the control again";
    EXPECT_EQ(run.Values("run_end", "state"), std::vector<std::string>{"Gameover"});
    // The closing Starting is the replay, which the script leaves before play begins.
    EXPECT_EQ(run.Values("run_state", "state"),
              (std::vector<std::string>{"Starting", "Playing", "Gameover", "Starting"}));
    EXPECT_EQ(control, MobileControlType::Rotate);
    EXPECT_TRUE(confirmed);
}

TEST_F(RunFlowTest, CompletingLevelOneGoesOnToTheNextLevel) {
    int currentLevel = -1;
    bool nextUnlocked = false;
    bool firstPassed = false;
    const FlowRun run = Play(
        ScriptFile("complete_level.jsonl"),
        [&](GameApp&) {
            GameData& data = *GameData::Ins();
            currentLevel = data.curLevelId;
            // Level ids count from 0, so 0 is the level just completed and 1 the one it unlocks.
            // The null test turns a missing entry into false, which fails the check below instead
            // of crashing.
            firstPassed = data.GetLevelData(0) && data.GetLevelData(0)->isPassed;
            nextUnlocked = data.GetLevelData(1) && data.GetLevelData(1)->isUnlocked;
        },
        GoalMetAtOnce);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("run_end", "state"), std::vector<std::string>{"Completed"});
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "ChoseControl (13)", "LevelCompleted (14)"}));
    EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay", "Gameplay"}));
    // The second run starts by itself with the next id, which shows that the completed dialog led
    // on and did not replay level 0.
    EXPECT_EQ(run.Values("run_start", "level"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(currentLevel, 1);
    EXPECT_TRUE(firstPassed);
    EXPECT_TRUE(nextUnlocked);
}

} // namespace
} // namespace Torvik::Aeloria::test
