/*
 * Plays the game twice on the same data folder: the first run turns the switch on, saves and
 * bounces through level 1, the second only opens the settings again. A watch service added to the
 * first run's world gathers what the effects did, and the callbacks given to Play copy state out
 * of the running game for the checks. The second run reads what the first one stored, so the two
 * cannot be swapped.
 */
#include "app/flows/FlowFixture.h"
#include "app/gameplay/EffectsWatch.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/data/ReducedMotion.h"
#include "game/ui/SwitchLook.h"

namespace Torvik::Aeloria::test {
namespace {

using ReducedMotionFlowTest = FlowFixture;

const std::string kOpenSettings = R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
)";

TEST_F(ReducedMotionFlowTest, TheSwitchIsKeptAndTheNextRunKeepsTheCharactersShape) {
    // Switched on and saved, then a few bounces of level 1.
    EffectsWatch* watch = nullptr;
    EffectsWatch seen;
    bool stored = false;
    const FlowRun first = Play(
        kOpenSettings + R"({"tap": "SettingsReducedMotion"}
{"tap": "SettingsSave"}
{"waitFor": "SettingDialog", "gone": true}
)" + kToPlayButton +
            R"({"tap": "PlayButton"}
{"wait": 4}
{"quit": true})",
        [&](GameApp&) {
            stored = GameData::Ins() && GameData::Ins()->reducedMotion;
            ASSERT_NE(watch, nullptr) << "the run ended before its world was set up";
            // Copied while the world still holds the service, since `watch` only points into it.
            seen = *watch;
        },
        [&](GameApp& game) { watch = &game.GetWorld().AddService<EffectsWatch>(); });
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(stored);
    // Without real landings the check for no squash or stretch would pass on a run that never
    // bounced.
    ASSERT_GE(first.Events("landing").size(), 3u) << "the run bounced";
    EXPECT_FALSE(seen.squashed || seen.stretched);
    EXPECT_GT(seen.mostParticles, 0) << "the dust still shows";

    // After a restart the setting is still on, and its switch says so.
    bool onAfterRestart = false;
    std::string shownState;
    const FlowRun second = Play(kOpenSettings + R"({"quit": true})", [&](GameApp& game) {
        onAfterRestart = ReducedMotion::IsOn();
        const eng::GameObject* button = game.GetWorld().FindObject("SettingsReducedMotion");
        const SwitchLook* look = button ? button->GetComponent<SwitchLook>() : nullptr;
        // If the button, its look or its text is not found, shownState stays empty and the
        // comparison with "On" fails.
        if (const eng::UIText* state = look ? look->stateTxt.Get() : nullptr) {
            shownState = state->text;
        }
    });
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(onAfterRestart);
    EXPECT_EQ(shownState, "On");
    EXPECT_FALSE(ReducedMotion::IsForcedForSession()) << "the setting decides, not a flag";
}

} // namespace
} // namespace Torvik::Aeloria::test
