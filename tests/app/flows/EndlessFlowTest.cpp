#include "app/flows/FlowFixture.h"

namespace Torvik::Aeloria::test {
namespace {

using EndlessFlowTest = FlowFixture;

// From the menu's button into the climb, lost by tilting hard left, then a level from the result
// dialog's level selection: that run is the level again, not the climb.
constexpr const char* kEndlessThenALevel = R"({"waitFor": "EndlessButton"}
{"tap": "EndlessButton"}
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
{"tap": "GameoverLevels"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "PlayButton"}
{"quit": true}
)";

TEST_F(EndlessFlowTest, TheMenuButtonStartsTheClimbAndALevelChosenAfterItIsALevelAgain) {
    // A climb whose platforms do not catch a character held at the left edge.
    const FlowRun run = Play(kEndlessThenALevel, {}, [](GameApp& game) { game.Context().layoutSeed = 1; });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay", "Gameplay"}));
    const std::vector<eng::Json> starts = run.Events("run_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].value("endless", false));
    EXPECT_FALSE(starts[1].contains("endless"));
    EXPECT_EQ(run.Values("run_end", "state"), std::vector<std::string>{"Gameover"});
    const std::vector<eng::Json> ends = run.Events("run_end");
    EXPECT_TRUE(ends.at(0).contains("height"));
}

} // namespace
} // namespace Torvik::Aeloria::test
