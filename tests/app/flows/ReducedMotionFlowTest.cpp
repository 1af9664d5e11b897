#include "app/flows/FlowFixture.h"
#include "app/gameplay/EffectsWatch.h"
#include "game/data/GameData.h"
#include "game/data/ReducedMotion.h"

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
            seen = *watch;
        },
        [&](GameApp& game) { watch = &game.GetWorld().AddService<EffectsWatch>(); });
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_TRUE(stored);
    ASSERT_GE(first.Events("landing").size(), 3u) << "the run bounced";
    EXPECT_FALSE(seen.squashed || seen.stretched);
    EXPECT_GT(seen.mostParticles, 0) << "the dust still shows";

    // After a restart the setting is still on, and its check mark shows it.
    bool onAfterRestart = false;
    bool markShown = false;
    const FlowRun second = Play(kOpenSettings + R"({"quit": true})", [&](GameApp& game) {
        onAfterRestart = ReducedMotion::IsOn();
        const eng::GameObject* mark = game.GetWorld().FindObject("SettingsReducedMotionMark");
        markShown = mark && mark->ActiveSelf();
    });
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_TRUE(onAfterRestart);
    EXPECT_TRUE(markShown);
    EXPECT_FALSE(ReducedMotion::IsForcedForSession()) << "the setting decides, not a flag";
}

} // namespace
} // namespace Torvik::Aeloria::test
