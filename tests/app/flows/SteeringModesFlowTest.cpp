/*
 * Plays level 1 under each steering mode and checks where the character went and how fast it moved
 * at the end. Steer picks the mode in the first-run controls dialog, follows the given steps and
 * quits; meanwhile PathWatch writes every frame of play into the Steered record, and the closing
 * callback adds the screen limit and which controls were visible. The last test goes through the
 * settings instead and reads the stored document.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Helper.h"
#include "game/TiltSteering.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"
#include "game/player/Player.h"
#include "game/player/PlayerTuning.h"
#include "game/run/GameManager.h"

#include <vector>

namespace Torvik::Aeloria::test {
namespace {

/// The character's x and sideways speed at the end of every frame of play.
class PathWatch : public eng::WorldService {
public:
    // Both references point into the caller's record, which has to outlive the world that holds
    // this service.
    PathWatch(std::vector<float>& path, float& velocityX) : m_path(path), m_velocityX(velocityX) {}
    void OnFrameEnd(eng::World&) override {
        const GameManager* run = GameManager::Ins();
        const Player* player = run ? run->GetPlayer() : nullptr;
        // Frames before the start and after a death or a finish are left out, so the last values
        // kept belong to actual play.
        if (player && run->state == GameState::Playing) {
            m_path.push_back(player->GetTransform().Position().x);
            m_velocityX = player->Rb()->Velocity().x;
        }
    }

private:
    std::vector<float>& m_path;
    float& m_velocityX;
};

/// How a run steered by a script ended.
struct Steered {
    FlowRun run;
    std::vector<float> path;
    /// At the last frame of play.
    float velocityX = 0.0f;
    float limitX = 0.0f;
    bool alive = false;
    bool sidesShown = false;
    bool switchShown = false;
};

// Each call of Steer is a complete run from a fresh data folder, so the cases of a test do not
// affect one another.
class SteeringModesFlowTest : public FlowFixture {
protected:
    /// Chooses `mode` ("Tap", "OneSwitch", "TiltAim") in the controls at the first run, plays,
    /// then follows `steps` (script lines) and quits.
    Steered Steer(const std::string& mode, const std::string& steps) {
        Steered steered;
        // The mode completes the button's name: "OneSwitch" taps ControlOneSwitch. `steps` must
        // end with a line break, because the quit line is joined directly to it.
        steered.run = Play(
            kToControlChoice + R"({"tap": "Control)" + mode + R"("}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
)" + steps + R"({"quit": true})",
            [&](GameApp& game) {
                const Player* player = GameManager::Ins()->GetPlayer();
                steered.alive = player && !player->IsDead();
                // The farthest x from the middle: half the camera's width less the margin the
                // player keeps from the edge. The tilt test derives its target from it.
                steered.limitX = Helper::Get2DCamSize().x * 0.5f - Player::kEdgeMargin;
                const eng::GameObject* left = game.GetWorld().FindObject("LeftControl");
                const eng::GameObject* tap = game.GetWorld().FindObject("SwitchControl");
                steered.sidesShown = left && left->ActiveInHierarchy();
                steered.switchShown = tap && tap->ActiveInHierarchy();
            },
            [&](GameApp& game) { game.GetWorld().AddService<PathWatch>(steered.path, steered.velocityX); });
        // Clears the saved choice, so the next call meets the controls dialog of a first run
        // again; kToControlChoice would not find it otherwise.
        std::filesystem::remove_all(dataDir);
        return steered;
    }
};

TEST_F(SteeringModesFlowTest, TapASideToGoTheSameSideToStopTheOtherToSwitch) {
    struct Case {
        const char* what;
        std::string steps;
        float speed; ///< at the end, in moveSpeeds
        float way;   ///< the sign of the whole way gone
    };
    // The waits decide the sign of the way: in the last case the character goes right for about
    // 0.15 s and then left for about 0.4 s, so it ends left of its start. In the middle case it
    // has stopped, but still lies to the right of where it began.
    const Case cases[] = {
        {"a tap on the right", R"({"tap": "RightControl"}
{"wait": 0.15}
)",
         1.0f, 1.0f},
        {"right, then right again", R"({"tap": "RightControl"}
{"wait": 0.3}
{"tap": "RightControl"}
{"wait": 0.3}
)",
         0.0f, 1.0f},
        {"right, then left", R"({"tap": "RightControl"}
{"wait": 0.15}
{"tap": "LeftControl"}
{"wait": 0.4}
)",
         -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Steered steered = Steer("Tap", c.steps);
        ASSERT_EQ(steered.run.exitCode, 0);
        ASSERT_TRUE(steered.alive);
        // With fewer than two positions front and back would be missing or the same, and no way
        // could be measured.
        ASSERT_GE(steered.path.size(), 2u);
        EXPECT_TRUE(steered.sidesShown);
        EXPECT_FLOAT_EQ(steered.velocityX, c.speed * PlayerTuning::kMoveSpeed) << "with nothing held";
        // Multiplying by the sign lets one check serve both directions: a way of -0.8 with a sign
        // of -1 gives 0.8, which is more than 0.5, while going the wrong way gives a negative
        // number.
        EXPECT_GT((steered.path.back() - steered.path.front()) * c.way, 0.5f);
    }
}

TEST_F(SteeringModesFlowTest, OneSwitchTurnsAtATapAnywhereAndDriftsBetweenTaps) {
    struct Case {
        const char* what;
        std::string steps;
        float speed;
    };
    // The taps show the order of the turns: still until the first one, which sends the character
    // right, then left at the second. The speed is read after a wait with nothing held, so it must
    // last between taps.
    const Case cases[] = {
        {"no tap yet", R"({"wait": 0.3}
)",
         0.0f},
        {"one tap", R"({"tap": "SwitchControl"}
{"wait": 0.15}
)",
         1.0f},
        {"two taps", R"({"tap": "SwitchControl"}
{"wait": 0.15}
{"tap": "SwitchControl"}
{"wait": 0.3}
)",
         -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Steered steered = Steer("OneSwitch", c.steps);
        ASSERT_EQ(steered.run.exitCode, 0);
        ASSERT_TRUE(steered.alive);
        EXPECT_FALSE(steered.sidesShown) << "one control, the whole screen";
        EXPECT_TRUE(steered.switchShown);
        EXPECT_FLOAT_EQ(steered.velocityX, c.speed * PlayerTuning::kMoveSpeed);
    }
}

TEST_F(SteeringModesFlowTest, TiltToAimTakesTheCharacterWhereTheLeanPointsAndHoldsItThere) {
    // 0.275 g is halfway from the dead zone to the full lean at sensitivity 1.
    for (const float lean : {0.275f, -0.275f}) {
        SCOPED_TRACE(lean);
        // to_string writes the lean as plain decimal digits, "0.275000" or "-0.275000", which fits
        // into the JSON line as a number.
        const Steered steered = Steer("TiltAim", R"({"tilt": )" + std::to_string(lean) + R"(}
{"wait": 1.5}
)");
        ASSERT_EQ(steered.run.exitCode, 0);
        ASSERT_TRUE(steered.alive);
        ASSERT_FALSE(steered.path.empty());
        // Half the lean range means half the way to the edge: with a limit of 2 the target is 1
        // for a lean to the right and -1 for one to the left.
        const float target = (lean > 0.0f ? 0.5f : -0.5f) * steered.limitX;
        EXPECT_NEAR(steered.path.back(), target, 0.05f);
        // Position alone could match while the character is just passing the target, so it must
        // also be nearly at rest after 1.5 s.
        EXPECT_NEAR(steered.velocityX, 0.0f, 0.2f) << "it holds the place instead of drifting on";
    }
}

// SettingsSave is never tapped, so the new values in the stored document have to come from
// ControlConfirm alone.
TEST_F(SteeringModesFlowTest, TheSettingsOpenTheControlsAndWhatIsConfirmedThereIsSaved) {
    std::string stored;
    bool settingsBack = false;
    const FlowRun run = Play(R"({"waitFor": "SettingsButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.5}
{"tap": "SettingsControls"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlOneSwitch"}
{"tap": "ControlSpeed80"}
{"tap": "ControlConfirm"}
{"waitFor": "ChoseControlDialog", "gone": true}
{"wait": 0.5}
{"quit": true})",
                             [&](GameApp& game) {
                                 // Takes the stored text rather than the live GameData, so a
                                 // choice held only in memory would not pass.
                                 stored = Pref::GetGameData();
                                 const eng::GameObject* settings =
                                     game.GetWorld().FindObject("SettingDialog");
                                 settingsBack = settings && settings->ActiveInHierarchy();
                             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(settingsBack) << "the settings come back when the controls close";
    const eng::Json document = eng::Json::parse(stored);
    // One-switch steering is stored in two fields: the control type stays Touch and steerStyle
    // tells it apart from the other touch styles.
    EXPECT_EQ(document.at("controlType"), static_cast<int>(MobileControlType::Touch));
    EXPECT_EQ(document.at("steerStyle"), static_cast<int>(SteerStyle::OneSwitch));
    EXPECT_EQ(document.at("gameSpeed"), 80);
    EXPECT_EQ(document.at("isControlConfirmed"), true);
}

} // namespace
} // namespace Torvik::Aeloria::test
