/*
 * Runs the autopilot on level 1 at 60 and 120 frames a second and checks that the drawn motion is
 * smooth. SetUp starts the app and loads the menu, and the test hands in frames itself until play
 * begins, then for up to twelve more seconds. On each frame it compares the drawn heights of the
 * player and the camera rig with those of the frame before: the player must rise strictly during a
 * jump, and the rig must not sink.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Interpolated.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// The name ends up in both the test name and the scratch folder's name, so it must be unique and
// free of special characters.
struct Display {
    const char* name;
    double frameSeconds;
};

/// The autopilot climbing level 1 of the shipped game, its frames handed in at a display's rate.
class SmoothMotion : public ::testing::TestWithParam<Display> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("aeloria-smooth-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
        fs::remove_all(folder);
        CommandLineOptions options;
        options.app.headless = true;
        options.app.drawNothing = true;
        options.app.contentDir = AELORIA_CONTENT_DIR;
        options.app.dataDir = (folder / "data").string();
        options.level = 1;
        options.autopilot = true;
        app = std::make_unique<GameApp>(options);
        // A failure here skips the test body, but TearDown still runs and removes the folder.
        ASSERT_TRUE(app->Start());
        app->GetWorld().LoadSceneNow("Menu");
    }
    void TearDown() override {
        // The app goes first, so it no longer uses the folder when that is deleted.
        app.reset();
        fs::remove_all(folder);
    }

    // The height as shown, not as simulated: the position plus the offset for the current
    // interpolation alpha. It can therefore change on a frame that runs no fixed step.
    static float DrawnY(const eng::Transform& transform, const eng::World& world) {
        return transform.Position().y +
               eng::Interpolated::DrawOffsetOf(transform, world.GetTime().interpolationAlpha).y;
    }

    fs::path folder;
    std::unique_ptr<GameApp> app;
};

TEST_P(SmoothMotion, ARisingCharacterAndTheCameraMoveOnEveryFrameAndNeverBack) {
    eng::World& world = app->GetWorld();
    const auto playing = [] {
        const GameManager* run = GameManager::Ins();
        return run && run->state == GameState::Playing && run->GetPlayer();
    };
    // A bounded wait for the menu to give way to play: 2000 frames are about 33 s at 60 Hz and 17
    // s at 120 Hz.
    for (int i = 0; i < 2000 && !playing(); ++i) {
        world.RunFrame(GetParam().frameSeconds);
    }
    ASSERT_TRUE(playing());

    int risingFrames = 0;
    float lastPlayer = 0.0f;
    float lastCamera = 0.0f;
    std::uint64_t riseStart = 0;
    std::uint64_t lastSteps = 0;
    bool wasRising = false;
    // Twelve seconds at either rate, about 720 or 1440 frames; the loop ends sooner if the run
    // stops playing.
    const int frames = static_cast<int>(12.0 / GetParam().frameSeconds);
    for (int i = 0; i < frames && playing(); ++i) {
        world.RunFrame(GetParam().frameSeconds);
        const Player& player = *GameManager::Ins()->GetPlayer();
        const float playerY = DrawnY(player.GetTransform(), world);
        // The rig that follows the climb: the camera's shake on it (at a death) moves both ways.
        const float cameraY = DrawnY(*eng::Camera::Main()->GetTransform().Parent(), world);
        const std::uint64_t steps = world.GetTime().fixedStepCount;
        const bool rising = player.Rb()->Velocity().y > 2.0f && player.State() == PlayerState::Jump;
        // Remembers the step count at which the rise was first seen. If that is 100, the frame
        // that reaches 101 is not compared yet, and comparison starts with the frame after it.
        if (rising && !wasRising) {
            riseStart = steps;
        }
        // Compared once the last frame's two step poses both lay in the rise: the bounce's own
        // step still shows the end of the fall.
        if (rising && wasRising && lastSteps > riseStart) {
            // Strictly greater, so a frame that repeats the last picture during a rise fails as
            // well.
            ASSERT_GT(playerY, lastPlayer) << "frame " << i;
            ++risingFrames;
        }
        // The first frame has no earlier camera height to compare with. Unlike the player, the rig
        // may stand still, and 1e-4 allows for rounding.
        if (i > 0) {
            ASSERT_GE(cameraY, lastCamera - 1e-4f) << "frame " << i;
        }
        wasRising = rising;
        lastSteps = steps;
        lastPlayer = playerY;
        lastCamera = cameraY;
    }
    // Without enough compared frames the loop could pass having checked almost nothing.
    EXPECT_GT(risingFrames, 30) << "a few bounces at least";
}

INSTANTIATE_TEST_SUITE_P(Displays, SmoothMotion,
                         ::testing::Values(Display{"At60Hz", 1.0 / 60.0}, Display{"At120Hz", 1.0 / 120.0}),
                         [](const ::testing::TestParamInfo<Display>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Torvik::Aeloria
