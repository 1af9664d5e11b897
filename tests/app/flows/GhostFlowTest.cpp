#include "app/flows/FlowFixture.h"
#include "app/replay/GhostWatch.h"
#include "engine/storage/AtomicFile.h"

namespace Torvik::Aeloria::test {
namespace {

using GhostFlowTest = FlowFixture;

/// From the menu of a later launch to level 1's play button, tapped.
const std::string kPlayLevelOne = R"({"waitFor": "LevelButton"}
{"tap": "LevelButton"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
)";

TEST_F(GhostFlowTest, TheGhostSwitchHidesTheGhostStaysOffAndShowsItAgainMidRun) {
    // A first run to race: left alone, the character bounces on the first platform.
    ASSERT_EQ(Play(kToPlayButton + R"({"tap": "PlayButton"}
{"wait": 12}
{"quit": true})")
                  .exitCode,
              0);

    const FlowRun hiding = Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsGhost"}
{"tap": "SettingsSave"}
{"waitFor": "SettingDialog", "gone": true}
{"quit": true})");
    ASSERT_EQ(hiding.exitCode, 0);
    const std::string stored = eng::AtomicFile::Read(dataDir / "prefs.json").value_or("");
    EXPECT_NE(stored.find(R"(\"ghostShown\":false)"), std::string::npos) << stored;

    // The next launch keeps it hidden until the pause dialog's switch shows it again.
    GhostWatch* watch = nullptr;
    GhostWatch seen;
    const FlowRun run = Play(
        kPlayLevelOne + R"({"wait": 1}
{"tap": "PauseButton"}
{"waitFor": "PauseDialog"}
{"wait": 0.5}
{"tap": "PauseGhost"}
{"tap": "PauseResume"}
{"waitFor": "PauseDialog", "gone": true}
{"wait": 5}
{"quit": true})",
        [&](GameApp&) {
            ASSERT_NE(watch, nullptr) << "the run ended before its world was set up";
            seen = *watch;
        },
        [&](GameApp& game) { watch = &game.GetWorld().AddService<GhostWatch>(); });
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(seen.steps.empty());
    EXPECT_EQ(seen.ghosts, 1);
    // A second of play before the pause: 50 steps walked unseen.
    const auto walkedSeen = [&](std::size_t from, std::size_t to) {
        return std::count_if(seen.steps.begin(), seen.steps.end(), [&](const GhostWatch::Step& step) {
            return step.walked >= from && step.walked < to && step.seen;
        });
    };
    EXPECT_EQ(walkedSeen(1, 50), 0) << "hidden from the start of the run";
    EXPECT_GT(seen.steps.back().walked, 150u);
    EXPECT_EQ(walkedSeen(seen.steps.back().walked - 100, seen.steps.back().walked + 1), 101)
        << "shown again from the pause dialog";
}

} // namespace
} // namespace Torvik::Aeloria::test
