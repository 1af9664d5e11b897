/*
 * Runs FlashVfx frame by frame in a small world and writes the colour seen after each frame as a
 * letter, so a blink pattern can be compared as a string. SetUp gives it two images and a listener
 * that notes when a flash completes. Flash starts a blink, and it ends by running out, by
 * StopFlash or by switching the object off, each with its own final colour.
 */
#include "game/world/FlashVfx.h"

#include "engine/core/World.h"
#include "game/data/ReducedMotion.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

const eng::Color kRed{1.0f, 0.2f, 0.2f, 0.5f};

class FlashVfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            eng::GameObject& root = world.CreateObject("hit");
            flash = &root.AddComponent<FlashVfx>();
            first = &root.AddComponent<eng::SpriteRenderer>();
            eng::GameObject& child = world.CreateObject("part");
            child.GetTransform().SetParent(&root.GetTransform(), false);
            second = &child.AddComponent<eng::SpriteRenderer>();
            // An unset entry stands between the two images, so the second one changes colour only
            // if the effect steps past the gap.
            flash->spriteRenderers = {*first, eng::Ref<eng::SpriteRenderer>(), *second};
            flash->flashRate = 0.1f;
            flash->normalColor = eng::Color::White();
            flash->flashColor = kRed;
        });
        flash->OnCompleted.AddListener([this] { completedAt.push_back(world.GetTime().time); });
        world.RunFrame(0.02);
    }
    /// 'F' or 'N' per frame of `dt` for `frames` frames, read from both images.
    std::string Record(int frames, double dt) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            world.RunFrame(dt);
            EXPECT_EQ(first->color, second->color);
            // A colour that is neither of the two becomes '?', which makes the string comparisons
            // fail.
            seen += first->color == kRed ? 'F' : first->color == eng::Color::White() ? 'N' : '?';
        }
        return seen;
    }

    eng::World world;
    FlashVfx* flash = nullptr;
    eng::SpriteRenderer* first = nullptr;
    eng::SpriteRenderer* second = nullptr;
    std::vector<double> completedAt;
};

TEST_F(FlashVfxTest, WithReducedMotionItKeepsItsTimeWithoutFlashing) {
    ReducedMotion::ForceForSession(true);
    flash->Flash(1.0f);
    // Thirty frames of 0.05 s are 1.5 s, enough for the 1 s flash to run out.
    const std::string seen = Record(30, 0.05);
    // The forced setting is not part of this world, so it has to be put back for the tests that
    // follow.
    ReducedMotion::ForceForSession(false);
    EXPECT_EQ(seen, std::string(30, 'N'));
    EXPECT_EQ(completedAt.size(), 1u) << "whatever listens still hears the end";
}

TEST_F(FlashVfxTest, BlinksInStepsOfTheRateAndCompletesOnceWhenTheTimeRunsOut) {
    const double start = world.GetTime().time;
    flash->Flash(1.0f);
    EXPECT_EQ(first->color, kRed) << "the first colour shows at once";
    const std::string first10 = Record(10, 0.05); // 0.5 s in 0.05 s frames
    flash->Flash(1.0f);                           // while blinking: nothing
    const std::string rest = Record(20, 0.05);
    // Each colour holds 0.1 s (two frames); at 0.3 s the cycle's last normal is followed at once
    // by the next cycle's flash, so that flash holds 0.2 s.
    EXPECT_EQ(first10, "FNNFFFFNNF");
    EXPECT_FALSE(flash->IsFlashing());
    ASSERT_EQ(completedAt.size(), 1u);
    // The second call to Flash came at 0.5 s; had it restarted the blink, the end would come near
    // 1.5 s. The tolerance is one 0.05 s frame plus rounding.
    EXPECT_NEAR(completedAt[0] - start, 1.0, 0.051);
    EXPECT_EQ(rest.back(), 'N') << "ends on the resting colour";
}

TEST_F(FlashVfxTest, StopLeavesTheColourAndDisablingRestoresIt) {
    flash->Flash(2.0f);
    // One 0.05 s frame lies within the first 0.1 s colour step, so the flash is stopped while red.
    Record(1, 0.05);
    flash->StopFlash();
    const std::string afterStop = Record(10, 0.05);
    EXPECT_EQ(afterStop, std::string(10, 'F')) << "stopped where it was";
    EXPECT_TRUE(completedAt.empty());

    flash->Flash(2.0f);
    flash->Owner().SetActive(false);
    EXPECT_EQ(first->color, eng::Color::White());
    EXPECT_EQ(second->color, eng::Color::White());
    EXPECT_FALSE(flash->IsFlashing());
    flash->Flash(1.0f); // inactive: nothing
    EXPECT_FALSE(flash->IsFlashing());
}

} // namespace
} // namespace Torvik::Aeloria
