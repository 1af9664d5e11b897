/*
 * Drives the screens by keyboard alone where they have a main button, and reads the trace to see
 * what each key press led to. Both tests start from an empty data folder, so the control choice
 * comes up on the way to the run.
 */
#include "app/flows/FlowFixture.h"

#include "game/run/GameManager.h"

namespace Torvik::Aeloria::test {
namespace {

using MainButtonFlowTest = FlowFixture;

// The goal of level 1 is set to 0, so the run completes soon after Space starts it and Enter can
// be tried on the completion dialog.
TEST_F(MainButtonFlowTest, SpaceAndEnterPressTheMainButtonOfEachScreen) {
    // Menu's Play, the control choice's Confirm, the HUD's Play, the completed level's Next; a
    // Space in the level selection (no main button of its own) reaches nothing under its dim.
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"wait": 0.3}
{"key": "Space"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"key": "Space"}
{"wait": 0.2}
{"tap": "Level1"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"key": "Enter"}
{"waitFor": "PlayButton"}
{"key": "Space"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.5}
{"key": "Enter"}
{"wait": 1.0}
{"quit": true})",
                             {}, GoalMetAtOnce);
    ASSERT_EQ(run.exitCode, 0);
    // The full list matters: a Space that got through the level selection to something opening a
    // dialog would add an entry here.
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "ChoseControl (13)", "LevelCompleted (14)"}));
    EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay", "Gameplay"}))
        << "Next loads the next level";
    EXPECT_EQ(run.Values("run_state", "state").front(), "Starting");
}

TEST_F(MainButtonFlowTest, EnterResumesAPausedRun) {
    // Starts as a value other than the expected one, so the last check holds only if the state was
    // read as Playing after the count-down.
    GameState state = GameState::Starting;
    const FlowRun run = Play(kToPlayButton + R"(
{"key": "Space"}
{"wait": 0.3}
{"key": "Back"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
{"key": "Enter"}
{"waitFor": "PauseDialog", "gone": true}
{"waitFor": "ResumeCountdown"}
{"waitFor": "ResumeCountdown", "gone": true, "timeout": 4}
{"quit": true})",
                             [&](GameApp&) { state = GameManager::Ins()->state; });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Events("resume").size(), 1u);
    EXPECT_EQ(state, GameState::Playing);
}

} // namespace
} // namespace Torvik::Aeloria::test
