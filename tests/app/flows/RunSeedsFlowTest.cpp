#include "app/flows/FlowFixture.h"

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "game/audio/AudioController.h"

#include <set>

namespace Torvik::Aeloria::test {
namespace {

using RunSeedsFlowTest = FlowFixture;

/// The events of the runs of a trace, without their times: what the run did, whatever happened
/// in the menu before it.
std::vector<eng::Json> RunEvents(const FlowRun& run) {
    static const std::set<std::string> kRunEvents = {
        "run_start", "run_state",   "platform_spawned", "player_state", "landing",   "score",
        "run_end",   "player_died", "enemy_killed",     "skill_start",  "skill_end",
    };
    std::vector<eng::Json> events;
    for (eng::Json line : run.trace) {
        if (kRunEvents.contains(line.value("event", ""))) {
            line.erase("t");
            line.erase("frame");
            events.push_back(std::move(line));
        }
    }
    return events;
}

/// Plays a sound of two clips every frame, menu and run alike, as a busy menu or run would.
class EverySound : public eng::WorldService {
public:
    void OnFrameBegin(eng::World&) override {
        if (AudioController* audio = AudioController::Ins()) {
            audio->PlaySound(AudioController::Clips{audio->btnClick, audio->jump});
        }
    }
};

/// Level 1 from its play button: a while without steering, then quit.
const std::string kPlayAWhile = R"({"tap": "PlayButton"}
{"wait": 4}
{"quit": true}
)";

TEST_F(RunSeedsFlowTest, TwoMenuPathsReachTheSameLevelOneRun) {
    const FlowRun direct = Play(kToPlayButton + kPlayAWhile);
    ASSERT_EQ(direct.exitCode, 0);
    std::filesystem::remove_all(dataDir);
    // Settings (the sound slider moved, the dialog closed) and the shop (a page turned) first: taps,
    // click sounds and dialogs before the level is chosen.
    const FlowRun roundabout = Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsSound"}
{"tap": "SettingsSave"}
{"waitFor": "SettingDialog", "gone": true}
{"tap": "ShopButton"}
{"waitFor": "CharacterShop"}
{"wait": 0.5}
{"tap": "ShopNext"}
{"wait": 0.6}
{"tap": "ShopClose"}
{"waitFor": "CharacterShop", "gone": true}
)" + kToPlayButton + kPlayAWhile);
    ASSERT_EQ(roundabout.exitCode, 0);
    const std::vector<eng::Json> events = RunEvents(direct);
    ASSERT_GT(events.size(), 20u);
    EXPECT_TRUE(RunEvents(roundabout) == events) << "the run went otherwise after the settings and the shop";
}

TEST_F(RunSeedsFlowTest, SoundsPlayedOrNotLeaveTheTraceAlone) {
    const std::string script = kToPlayButton + kPlayAWhile;
    const FlowRun quiet = Play(script);
    ASSERT_EQ(quiet.exitCode, 0);
    std::filesystem::remove_all(dataDir);
    const FlowRun loud = Play(script, {}, [](GameApp& game) { game.GetWorld().AddService<EverySound>(); });
    ASSERT_EQ(loud.exitCode, 0);
    ASSERT_EQ(loud.trace.size(), quiet.trace.size());
    for (std::size_t i = 0; i < quiet.trace.size(); ++i) {
        ASSERT_EQ(loud.trace[i], quiet.trace[i]) << "line " << i;
    }
}

TEST_F(RunSeedsFlowTest, EveryTryOfALevelIsTheSameClimb) {
    // Lost by holding left, tried again from the result dialog, then steered another way.
    const FlowRun run = Play(kToPlayButton + R"({"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": "GameoverDialog", "timeout": 30}
{"release": "LeftControl"}
{"wait": 0.5}
{"tap": "GameoverReplay"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"press": "RightControl"}
{"wait": 1.5}
{"release": "RightControl"}
{"wait": 2}
{"quit": true}
)");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<eng::Json> starts = run.Events("run_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].at("layoutSeed"), starts[1].at("layoutSeed"));
    EXPECT_NE(starts[0].at("playSeed"), starts[1].at("playSeed")) << "each try draws its own play";
    std::vector<std::vector<eng::Json>> platforms(2);
    int tries = -1;
    for (eng::Json line : run.trace) {
        const std::string event = line.value("event", "");
        tries += event == "run_start";
        if (event == "platform_spawned" && tries >= 0) {
            line.erase("t");
            line.erase("frame");
            platforms[static_cast<std::size_t>(tries)].push_back(std::move(line));
        }
    }
    // The tries climb to different heights; the platforms both placed are the same ones.
    const std::size_t common = std::min(platforms[0].size(), platforms[1].size());
    ASSERT_GT(common, 10u);
    for (std::size_t i = 0; i < common; ++i) {
        EXPECT_EQ(platforms[0][i], platforms[1][i]) << "platform " << i;
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
