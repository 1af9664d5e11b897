/*
 * Plays scripted sessions through the flow fixture to check that tilt steers relative to a
 * calibrated lean, and that the settings can change that lean and the sensitivity. The first test
 * builds one script per case and judges steering indirectly, by whether the run is still in the
 * Playing state when the script quits. The second taps through the settings dialog and reads what
 * GameData holds at the end.
 */
#include "app/flows/FlowFixture.h"

#include "game/data/GameData.h"
#include "game/run/GameManager.h"

namespace Torvik::Aeloria::test {
namespace {

using TiltFlowTest = FlowFixture;

/// Chooses tilt at the first run, holds the phone at `lean`, calibrates there when asked, plays
/// and keeps holding `heldLean` for six seconds.
std::string HeldRun(const std::string& lean, bool calibrate, const std::string& heldLean) {
    // The script holds one JSON command per line. The optional calibrate command brings its own
    // newline, so leaving it out leaves no blank line behind.
    return kToControlChoice + R"({"tap": "ControlTilt"}
{"tilt": )" +
           lean + "}\n" +
           (calibrate ? R"({"tap": "ControlCalibrate"})"
                        "\n"
                      : "") +
           R"({"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"tilt": )" +
           heldLean + R"(}
{"wait": 6}
{"quit": true})";
}

TEST_F(TiltFlowTest, ACalibratedLeanOrATremorDoesNotSteerButALeanDoes) {
    struct Case {
        const char* what;
        bool calibrate;
        std::string lean;
        std::string heldLean;
        bool stillPlaying;
    };
    const Case cases[] = {
        {"held at the calibrated lean", true, "0.3", "0.3", true},
        {"a tremor of 0.03 g, not calibrated", false, "0", "0.03", true},
        {"the same lean without calibrating", false, "0.3", "0.3", false},
    };
    for (const Case& c : cases) {
        // Starts as something other than Playing, so a callback that never ran cannot pass for a
        // run that survived.
        GameState state = GameState::Starting;
        // On a layout where an uncalibrated lean of 0.3 steers the character off the climb.
        const FlowRun run = Play(
            HeldRun(c.lean, c.calibrate, c.heldLean), [&](GameApp&) { state = GameManager::Ins()->state; },
            [](GameApp& game) { game.Context().layoutSeed = 1; });
        ASSERT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(state == GameState::Playing, c.stillPlaying) << c.what << ": " << ToString(state);
        EXPECT_EQ(run.Events("calibrate").size(), c.calibrate ? 1u : 0u) << c.what;
        // Clears the saves so that the next case meets the first run's control choice again.
        std::filesystem::remove_all(dataDir);
    }
}

TEST_F(TiltFlowTest, TheSettingsCalibrateAtOnceAndSetTheSensitivity) {
    float storedNeutral = -1.0f;
    float sensitivity = -1.0f;
    const FlowRun run = Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsTilt"}
{"tilt": -0.2}
{"tap": "SettingsCalibrate"}
{"tap": "SettingsSensitivity"}
{"key": "Back"}
{"waitFor": "SettingDialog", "gone": true}
{"quit": true})",
                             [&](GameApp&) {
                                 storedNeutral = GameData::Ins()->tiltNeutral;
                                 sensitivity = GameData::Ins()->tiltSensitivity;
                             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_FLOAT_EQ(storedNeutral, -0.2f);
    ASSERT_EQ(run.Events("calibrate").size(), 1u);
    EXPECT_FLOAT_EQ(run.Events("calibrate").front().at("neutral").get<float>(), -0.2f);
    EXPECT_FALSE(run.Events("save").empty());
    // The tap lands mid-slider: 0.5 + (2 - 0.5) / 2 = 1.25.
    EXPECT_NEAR(sensitivity, 1.25f, 0.02f) << "the slider's middle is halfway from 0.5 to 2";
}

} // namespace
} // namespace Torvik::Aeloria::test
