#include "game/world/HazardCue.h"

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

} // namespace
} // namespace Torvik::Aeloria
