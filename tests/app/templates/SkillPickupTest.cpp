/*
 * Plays the real game without a window and checks how the rocket and the spring act on the player.
 * SetUp starts the app on level 1 and begins the run; the tests then spawn a skill from its pool
 * near the player and step the world frame by frame until a condition holds. Physics, camera,
 * platform spawning and scoring all run as in play, so the checks compare positions and times with
 * the skill's own push force and trigger time, not with fixed numbers. GameManager and the player
 * exist only once the scene has run, which SetUp waits for.
 */
#include "app/GameApp.h"
#include "app/content/SoundBank.h"
#include "app/templates/SpringRest.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/PoolersManager.h"
#include "game/GameLayers.h"
#include "game/player/Bouncer.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/Player.h"
#include "game/player/Rocket.h"
#include "game/run/GameManager.h"
#include "game/world/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
// A fixed step, so a number of frames is a span of game time: 300 frames are 5 seconds however
// fast the test machine is.
constexpr double kFrame = 1.0 / 60.0;
/// The pools of the shipped rocket and spring.
constexpr const char* kRocketPool = "p-659a7e7f53fb";
constexpr const char* kSpringPool = "p-ed5cf7e9d79c";

/// The whole game, headless, with the first level loaded and its run in play; nobody steers.
class SkillPickup : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder because tests run in one process share the process
        // id.
        folder =
            fs::temp_directory_path() / ("aeloria-skills-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        CommandLineResult parsed = CommandLine::Parse(
            {"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir", folder.string(), "--level", "1"});
        ASSERT_TRUE(parsed.ShouldRun()) << parsed.message;
        app = std::make_unique<GameApp>(parsed.options);
        ASSERT_TRUE(app->Start());
        World().LoadSceneNow("Menu");
        // The manager and its player appear some frames after the scene is loaded, so up to 600
        // frames, 10 seconds of game time, are allowed. The helpers below dereference both without
        // a check and rely on this wait.
        ASSERT_TRUE(StepUntil([] { return GameManager::Ins() && GameManager::Ins()->GetPlayer(); }, 600));
        Run().PlayGame();
    }
    void TearDown() override {
        // The app goes first, so that it no longer uses the folder when that is deleted.
        app.reset();
        fs::remove_all(folder);
    }

    eng::World& World() const { return app->GetWorld(); }
    GameManager& Run() const { return *GameManager::Ins(); }
    Player& ThePlayer() const { return *Run().GetPlayer(); }
    eng::Vec2 PlayerPosition() const { return ThePlayer().GetTransform().Position(); }
    float CameraY() const { return eng::Camera::Main()->GetTransform().Position().y; }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more at the end, so one met by the very last frame still counts.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            World().RunFrame(kFrame);
        }
        return done();
    }
    eng::GameObject& SpawnFromPool(const char* pool, eng::Vec2 position) {
        eng::GameObject* object =
            Cistern::PoolersManager::Ins()->Spawn(Cistern::PoolerTarget::NONE, pool, position);
        // An EXPECT, because a fatal ASSERT can only stand in a function that returns void.
        EXPECT_NE(object, nullptr) << pool;
        return *object;
    }

    fs::path folder;
    std::unique_ptr<GameApp> app;
};

TEST_F(SkillPickup, TheShippedSkillsAreBuiltWithTheirSoundsAndPictures) {
    // No frame is run after the spawn, so the checks see the object just as the pool hands it out.
    const eng::GameObject& rocketObject = SpawnFromPool(kRocketPool, {0.0f, -50.0f});
    EXPECT_TRUE(rocketObject.CompareTag("Rocket"));
    EXPECT_EQ(rocketObject.Layer(), GameLayers::kItem);
    const Rocket& rocket = *rocketObject.GetComponent<Rocket>();
    EXPECT_TRUE(rocket.col2D->IsTrigger());
    EXPECT_EQ(rocket.sp.Get(), rocketObject.GetComponent<eng::SpriteRenderer>());
    EXPECT_EQ(rocket.skillAnim, PlayerState::InSkill);
    // Both sides would be equal if both were null, so the next line also asks for a clip.
    EXPECT_EQ(rocket.soundFx, app->Context().sounds.ClipByName("rocket"));
    EXPECT_NE(rocket.soundFx, nullptr);

    const eng::GameObject& springObject = SpawnFromPool(kSpringPool, {0.0f, -50.0f});
    EXPECT_TRUE(springObject.CompareTag("Bouncer"));
    EXPECT_EQ(springObject.Layer(), GameLayers::kItem);
    const Bouncer& spring = *springObject.GetComponent<Bouncer>();
    EXPECT_EQ(spring.soundFx, app->Context().sounds.ClipByName("spring"));
    EXPECT_EQ(spring.anim->CurrentStateName(), SpringRest::kIdleState);
    EXPECT_GT(spring.pushForce, 0.0f);

    // A sound the bank lacks is a content fault naming the file and the entry.
    const eng::Check used = app->Context().worldTemplates.UseSounds(SoundBank{});
    EXPECT_FALSE(used);
    EXPECT_NE(used.Message().find("config/pools.json: templates."), std::string::npos) << used.Message();
    EXPECT_NE(used.Message().find("names no sound"), std::string::npos) << used.Message();
}

TEST_F(SkillPickup, ARocketFliesThePlayerWithTheViewAndPlatformsAheadThenCreditsThePlatformsPassed) {
    // The player has to be rising, because the rocket is put 0.8 above it and is reached by flying
    // into it.
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().State() == PlayerState::Jump; }));
    const float startY = PlayerPosition().y;
    Rocket& rocket =
        *SpawnFromPool(kRocketPool, PlayerPosition() + eng::Vec2{0.0f, 0.8f}).GetComponent<Rocket>();
    ASSERT_TRUE(StepUntil([&] { return rocket.IsTriggered(); }, 30));
    EXPECT_EQ(ThePlayer().State(), PlayerState::InSkill);
    const float viewHalf = eng::Camera::Main()->ViewSize().y * 0.5f;
    const int scoreBefore = Run().Score();

    int frames = 0;
    // The limit of 1000 frames, about 16.7 seconds, ends the test if the rocket never finishes.
    while (rocket.IsTriggered() && frames < 1000) {
        World().RunFrame(kFrame);
        ++frames;
        ASSERT_FALSE(ThePlayer().IsDead()) << "frame " << frames;
        // The view keeps the player well inside, and the next platform is always already placed
        // above it.
        ASSERT_LT(PlayerPosition().y, CameraY() + viewHalf - 1.0f) << "frame " << frames;
        // Asked anew in each frame, since the newest platform changes while the player climbs.
        const Platform* newest = Run().LastPlatformSpawned();
        ASSERT_NE(newest, nullptr);
        ASSERT_GT(newest->GetTransform().Position().y, PlayerPosition().y + 2.0f) << "frame " << frames;
    }
    // Frames turned into seconds must match the trigger time to within two frames, as start and
    // end fall on whole frames.
    EXPECT_NEAR(frames * kFrame, rocket.triggerTime, 2 * kFrame);
    // Push force times trigger time is the height flown at full speed, and a fifth of it is
    // allowed as slack. A push of 20 for 2 seconds would have to lift the player more than 32.
    EXPECT_GT(PlayerPosition().y - startY, 0.8f * rocket.pushForce * rocket.triggerTime);
    EXPECT_GT(Run().Score(), scoreBefore + 10) << "the platforms passed are credited at the end";
    // The detector's count is back at 0 once its platforms are credited, so they cannot be counted
    // again on a later credit.
    EXPECT_EQ(ThePlayer().platDetect->Score(), 0);
    EXPECT_FALSE(rocket.Owner().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(rocket.GetTransform().Parent(), nullptr);
}

TEST_F(SkillPickup, ASpringLaunchesTheFallingPlayerAndIsAtRestForTheNextLaunch) {
    // The spring is to be met from above, so the test waits until the player is coming down.
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().State() == PlayerState::Fall; }));
    // Just under the falling player: it drops onto the platform the player is falling to.
    Bouncer& spring =
        *SpawnFromPool(kSpringPool, PlayerPosition() - eng::Vec2{0.0f, 1.0f}).GetComponent<Bouncer>();
    ASSERT_TRUE(StepUntil([&] { return spring.IsTriggered(); }, 120));
    EXPECT_EQ(spring.anim->CurrentStateName(), SpringRest::kPushState);
    // The push shows in the velocity one frame after the trigger, and it must be the full push
    // force, whatever speed the player fell with. The launch height is read only after this frame.
    World().RunFrame(kFrame);
    EXPECT_FLOAT_EQ(ThePlayer().Rb()->Velocity().y, spring.pushForce);
    const float launchY = PlayerPosition().y;
    // The trigger ends by itself; 120 frames give it 2 seconds of game time.
    ASSERT_TRUE(StepUntil([&] { return !spring.IsTriggered(); }, 120));
    EXPECT_GT(PlayerPosition().y - launchY, 0.8f * spring.pushForce * spring.triggerTime);
    EXPECT_TRUE(spring.Owner().ActiveSelf()) << "it stays on its platform";
    EXPECT_EQ(spring.anim->CurrentStateName(), SpringRest::kIdleState);

    // A trigger to the state that plays changes nothing, so only a spring at rest springs again.
    spring.Trigger();
    EXPECT_EQ(spring.anim->CurrentStateName(), SpringRest::kPushState);
}

} // namespace
} // namespace Torvik::Aeloria
