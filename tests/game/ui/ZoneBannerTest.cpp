/*
 * Checks the banner's opacity and rise as functions of the elapsed seconds, at the ends and
 * midpoints of its fades, with and without reduced motion.
 */
#include "game/ui/ZoneBanner.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

TEST(ZoneBanner, FadesAndDropsInUnlessMotionIsReduced) {
    constexpr float kShow = ZoneBanner::kShowSeconds;
    constexpr float kFade = ZoneBanner::kFadeSeconds;
    // The rise falls from 1 to 0 during the fade in and stays 0 through the fade out. With reduced
    // motion the opacity is 1 until kShow, where it drops to 0.
    const struct {
        float elapsed;
        float opacity;
        float rise;
        float stillOpacity;
    } cases[]{
        {0.0f, 0.0f, 1.0f, 1.0f},  {kFade * 0.5f, 0.5f, 0.5f, 1.0f},
        {kFade, 1.0f, 0.0f, 1.0f}, {kShow - kFade * 0.5f, 0.5f, 0.0f, 1.0f},
        {kShow, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ZoneBanner::OpacityAt(c.elapsed, false), c.opacity, 1e-5f) << "at " << c.elapsed;
        EXPECT_NEAR(ZoneBanner::RiseAt(c.elapsed, false), c.rise, 1e-5f) << "at " << c.elapsed;
        EXPECT_EQ(ZoneBanner::OpacityAt(c.elapsed, true), c.stillOpacity) << "at " << c.elapsed;
        EXPECT_EQ(ZoneBanner::RiseAt(c.elapsed, true), 0.0f) << "at " << c.elapsed;
    }
}

} // namespace
} // namespace Torvik::Aeloria
