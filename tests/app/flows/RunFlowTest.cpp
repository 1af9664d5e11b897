#include "app/flows/FlowFixture.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria::test {
namespace {

using RunFlowTest = FlowFixture;

TEST_F(RunFlowTest, FirstLaunchChoosesTheControlPlaysLosesAndReplays) {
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
    EXPECT_EQ(run.Values("run_state", "state"),
              (std::vector<std::string>{"Starting", "Playing", "Gameover", "Starting"}));
    EXPECT_EQ(control, MobileControlType::Rotate);
    EXPECT_TRUE(confirmed);
}

} // namespace
} // namespace Torvik::Aeloria::test
