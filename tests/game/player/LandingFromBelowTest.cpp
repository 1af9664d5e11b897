#include "tests/game/player/RunScene.h"

namespace Torvik::Aeloria::test {
namespace {

/// How the platform above the bouncing character stands when the character rises through it.
enum class Above { Whole, Restored, Reused, Moving };

struct Case {
    const char* name;
    Above above;
    float gap; ///< from the platform the character bounces on, units
};

class LandingFromBelow : public RunScene, public ::testing::WithParamInterface<Case> {};

// The character rises through the platform above (its landing collider is off while it rises)
// and must come down on it, whatever the platform went through before.
TEST_P(LandingFromBelow, TheCharacterComesDownOnThePlatformItRoseThrough) {
    StartPlaying();
    ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    const eng::Vec2 below = ThePlayer().PlatformLanded()->GetTransform().Position();
    // Real platforms ride on kinematic bodies.
    eng::GameObject& object = world.Instantiate(*platformTemplate, below + eng::Vec2{0.0f, GetParam().gap});
    object.AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
    Platform& platform = *object.GetComponent<Platform>();
    platform.SetId(1);
    platform.Init();
    platform.type = GameObjectType::None;
    platform.hozMovingCtr.Get()->SetCanMove(false);
    switch (GetParam().above) {
    case Above::Whole:
        break;
    case Above::Restored:
        platform.breakable.Get()->Break();
        Step(static_cast<int>(Breakable::kShowDelay / eng::Time::kFixedDeltaTime) + 2);
        ASSERT_FALSE(platform.breakable.Get()->IsBroken());
        break;
    case Above::Reused:
        platform.breakable.Get()->Break();
        Step();
        object.SetActive(false);
        Step();
        object.SetActive(true);
        break;
    case Above::Moving:
        platform.hozMovingCtr.Get()->SetCanMove(true);
        break;
    }
    // Wait for the bounce under way to end, then follow the next one.
    ASSERT_TRUE(StepUntil([&] { return Events("landing").size() >= 2; }));
    const bool landedAbove = StepUntil(
        [&] {
            for (const eng::Json& landing : Events("landing")) {
                if (landing["platformId"] == 1) {
                    return true;
                }
            }
            return false;
        },
        300);
    EXPECT_TRUE(landedAbove) << "player at y " << PlayerPosition().y << ", platform at "
                             << object.GetTransform().Position().y << ", layer " << object.Layer();
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, LandingFromBelow,
    ::testing::Values(Case{"Whole", Above::Whole, 1.2f}, Case{"WholeHigh", Above::Whole, 2.7f},
                      Case{"Restored", Above::Restored, 2.0f}, Case{"RestoredHigh", Above::Restored, 2.7f},
                      Case{"Reused", Above::Reused, 2.0f}, Case{"Moving", Above::Moving, 2.0f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using FeetOnWhileRising = RunScene;

// A skill's end, or a spring's start, switches the landing collider on while the character
// rises fast under (or inside) a platform: it must not stop there, score or bounce, only land
// once it comes down onto the platform's top.
TEST_F(FeetOnWhileRising, RiseThroughAPlatformAndLandOnItOnTheWayDown) {
    StartPlaying();
    ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    const eng::Vec2 below = ThePlayer().PlatformLanded()->GetTransform().Position();
    Platform& above = PlacePlatform(below + eng::Vec2{0.0f, 2.0f}, 1);
    above.hozMovingCtr.Get()->SetCanMove(false);
    const float aboveTop = above.GetTransform().Position().y + kPlatformHeight * 0.5f;
    Throw(below + eng::Vec2{0.0f, 0.6f}, {0.0f, 15.0f});

    float highest = PlayerPosition().y;
    const bool landed = StepUntil(
        [&] {
            if (Body().Velocity().y > 0.0f) {
                Feet().ActiveCol();
            }
            highest = std::max(highest, PlayerPosition().y);
            return Events("landing").size() >= 2;
        },
        300);
    ASSERT_TRUE(landed);
    EXPECT_EQ(Events("landing").back()["platformId"], 1);
    EXPECT_GT(highest - 0.35f, aboveTop + 1.0f) << "the climb went on through the platform";
    EXPECT_GE(PlayerPosition().y - 0.35f, aboveTop - 0.05f) << "landed on its top";
    EXPECT_EQ(run->Score(), kPlatformBonus) << "the platform above, once, on its top";
}

} // namespace
} // namespace Torvik::Aeloria::test
