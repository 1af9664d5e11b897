/*
 * Checks that bounces show in the character's picture and in dust while the body that collides
 * stays the same, and that reduced motion keeps the picture still. The fixture needs a fixed
 * order: the effects object exists before the run starts, and the sprite and picture component are
 * attached once the run has made its player. The tests then step frame by frame and compare
 * against the resting size.
 */
#include "RunScene.h"

#include "engine/render/SpriteRenderer.h"
#include "game/data/ReducedMotion.h"
#include "game/player/PlayerEffects.h"
#include "game/world/WorldEffects.h"

namespace Torvik::Aeloria::test {
namespace {

/// The run scene with the character's picture and feel, and the run's effects.
class PlayerEffectsTest : public RunScene {
protected:
    void SetUp() override {
        world.Build([&] {
            effects = &world.CreateObject("WorldEffects").AddComponent<WorldEffects>();
            effects->dustArt = "art/dust.svg";
            effects->trailArt = "art/trail.svg";
        });
        StartPlaying();
        // `ThePlayer` reads through `run`, which stays null until StartPlaying, so this part
        // cannot join the first Build.
        world.Build([&] {
            ThePlayer().Owner().AddComponent<eng::SpriteRenderer>().SetSize(kResting);
            shape = &ThePlayer().Owner().AddComponent<PlayerEffects>();
        });
    }
    // Forced through a static call and not held by the scene, so it is put back here, also after a
    // failed assertion.
    void TearDown() override { ReducedMotion::ForceForSession(false); }

    eng::Vec2 DrawnSize() const { return ThePlayer().Owner().GetComponent<eng::SpriteRenderer>()->Size(); }

    static constexpr eng::Vec2 kResting{0.8f, 0.9f};
    WorldEffects* effects = nullptr;
    PlayerEffects* shape = nullptr;
};

TEST_F(PlayerEffectsTest, ABounceSquashesThePictureAndPuffsDustThenTheClimbStretchesIt) {
    const eng::Vec2 bodySize = ThePlayer().Owner().GetComponent<eng::BoxCollider2D>()->Size();
    ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    Step();
    EXPECT_EQ(effects->LiveParticles(), 6) << "three puffs to each side";
    EXPECT_LT(shape->DrawnScale().y, 1.0f);
    EXPECT_GT(DrawnSize().x, kResting.x) << "squashed: wider and lower";
    EXPECT_LT(DrawnSize().y, kResting.y);
    EXPECT_EQ(ThePlayer().Owner().GetComponent<eng::BoxCollider2D>()->Size(), bodySize)
        << "the body keeps its shape";

    ASSERT_TRUE(StepUntil([&] { return shape->DrawnScale().y > 1.0f; }, 30)) << "stretched as it climbs fast";
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().IsFalling(); }));
    EXPECT_EQ(DrawnSize(), kResting) << "its own shape again at the top and on the way down";
}

TEST_F(PlayerEffectsTest, WithReducedMotionThePictureKeepsItsShapeAndTheDustIsFewer) {
    ReducedMotion::ForceForSession(true);
    float widest = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // Keeps the largest stretch or squash over two landings, so a change in the middle of a
        // bounce counts too.
        widest = std::max(widest, std::abs(shape->DrawnScale().y - 1.0f));
        return Events("landing").size() >= 2;
    }));
    Step();
    EXPECT_EQ(widest, 0.0f);
    EXPECT_EQ(DrawnSize(), kResting);
    EXPECT_EQ(effects->LiveParticles(), 2) << "one puff to each side";
}

} // namespace
} // namespace Torvik::Aeloria::test
