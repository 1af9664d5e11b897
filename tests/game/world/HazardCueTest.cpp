#include "game/world/HazardCue.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ReducedMotion.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

using Motion = HazardCue::Motion;

// Over two seconds of frames: a beat only ever grows the picture, up to its growth; a tremble
// only changes the width, both ways; nothing moves without a motion or on a still screen.
TEST(HazardCueTest, EachMotionStaysWithinItsRangeAndAStillScreenKeepsEveryPictureStill) {
    float beatHighest = 0.0f;
    float trembleLowest = 2.0f;
    float trembleHighest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const double time = 1000.0 + frame / 60.0;
        const eng::Vec2 beat = HazardCue::SizeFactor(Motion::Beat, time, false);
        EXPECT_GE(beat.x, 1.0f);
        EXPECT_FLOAT_EQ(beat.x, beat.y);
        beatHighest = std::max(beatHighest, beat.x);
        const eng::Vec2 tremble = HazardCue::SizeFactor(Motion::Tremble, time, false);
        EXPECT_FLOAT_EQ(tremble.y, 1.0f);
        trembleLowest = std::min(trembleLowest, tremble.x);
        trembleHighest = std::max(trembleHighest, tremble.x);
        for (const Motion motion : {Motion::Beat, Motion::Tremble, Motion::None}) {
            EXPECT_EQ(HazardCue::SizeFactor(motion, time, true), (eng::Vec2{1.0f, 1.0f}));
        }
        EXPECT_EQ(HazardCue::SizeFactor(Motion::None, time, false), (eng::Vec2{1.0f, 1.0f}));
    }
    EXPECT_NEAR(beatHighest, 1.0f + HazardCue::kBeatGrowth, 0.005f);
    EXPECT_NEAR(trembleLowest, 1.0f - HazardCue::kTrembleWidth, 0.005f);
    EXPECT_NEAR(trembleHighest, 1.0f + HazardCue::kTrembleWidth, 0.005f);
}

// In a world: the picture beats from its own size and is put back when the object goes to its
// pool; the rim shows only with the tremble; on a still screen the picture never changes.
TEST(HazardCueTest, OnlyTheDrawnPictureMovesAndItKeepsStillWithReducedMotion) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still);
        ReducedMotion::ForceForSession(still);
        eng::World world;
        eng::GameObject& hazard = world.CreateObject("Spikes");
        eng::SpriteRenderer& picture = hazard.AddComponent<eng::SpriteRenderer>();
        picture.SetSize({1.0f, 0.5f});
        eng::GameObject& rimObject = world.CreateObject("Rim");
        rimObject.GetTransform().SetParent(&hazard.GetTransform(), false);
        eng::SpriteRenderer& rim = rimObject.AddComponent<eng::SpriteRenderer>();
        rim.color.a = 0.0f;
        HazardCue& cue = hazard.AddComponent<HazardCue>();
        cue.sprite = picture;
        cue.rim = rim;
        float widest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            world.RunFrame(1.0 / 60.0);
            widest = std::max(widest, picture.Size().x);
            EXPECT_FLOAT_EQ(picture.Size().x * 0.5f, picture.Size().y);
        }
        EXPECT_EQ(rim.color.a, 0.0f) << "a beat has no rim";
        EXPECT_EQ(hazard.GetTransform().LocalScale(), (eng::Vec2{1.0f, 1.0f}));
        if (still) {
            EXPECT_FLOAT_EQ(widest, 1.0f);
        } else {
            EXPECT_GT(widest, 1.05f);
        }
        hazard.SetActive(false);
        EXPECT_FLOAT_EQ(picture.Size().x, 1.0f);

        hazard.SetActive(true);
        cue.motionOf = [](const eng::GameObject&) { return Motion::Tremble; };
        world.RunFrame(1.0 / 60.0);
        EXPECT_EQ(rim.color.a, 1.0f);
        EXPECT_FLOAT_EQ(rim.Size().y, 0.5f + 2.0f * HazardCue::kRimWidth);
    }
    ReducedMotion::ForceForSession(false);
}

} // namespace
} // namespace Torvik::Aeloria
