/*
 * Counts the vibration pulses of a session from the journal of the Haptics service. A completed
 * level and a death must each give one, and none may come once vibration is switched off in the
 * settings.
 */
#include "app/flows/FlowFixture.h"

#include "engine/haptics/Haptics.h"

namespace Torvik::Aeloria::test {
namespace {

using VibrationFlowTest = FlowFixture;

const std::string kCompleteLevelOne = kToPlayButton + R"({"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"quit": true})";

TEST_F(VibrationFlowTest, ACompletedLevelIsFeltUnlessVibrationIsSwitchedOff) {
    struct Case {
        const char* what;
        std::string script;
        std::size_t pulses;
        // Cases that leave this out meet the goal at once. The death passes an empty function
        // instead, since its run has to be lost.
        std::function<void(GameApp&)> setUp = GoalMetAtOnce;
    };
    const Case cases[] = {
        {"vibration on, as on a fresh install", kCompleteLevelOne, 1},
        {"switched off in the settings", R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsVibration"}
{"tap": "SettingsSave"}
{"waitFor": "SettingDialog", "gone": true}
)" + kCompleteLevelOne,
         0},
        {"a death",
         kToPlayButton + R"({"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": "GameoverDialog", "timeout": 30}
{"quit": true})",
         1,
         {}},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a journal that was not read fails the check.
        std::size_t felt = 99;
        const FlowRun run = Play(
            c.script,
            [&](GameApp& game) { felt = game.GetWorld().FindService<eng::Haptics>()->Journal().size(); },
            c.setUp);
        ASSERT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(felt, c.pulses) << c.what;
        // The switched-off setting is saved in this folder and would otherwise silence the death
        // that follows, which expects a pulse.
        std::filesystem::remove_all(dataDir);
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
