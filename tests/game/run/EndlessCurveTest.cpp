/*
 * Tests how a height is turned into spawn settings: shares, rates and gaps are blended between the
 * two neighbouring points, while the bonus multiplier keeps the lower point's value until the next
 * point is reached. Heights outside the points take the nearest end's settings, and a curve
 * without points gives defaults.
 */
#include "game/run/EndlessCurve.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

EndlessCurve TwoPointCurve() {
    EndlessCurve curve;
    // The values after the height are smallest gap, largest gap, small-platform share, enemy rate,
    // trap chance and multiplier.
    curve.points.push_back({0.0f, {1.0f, 2.0f, 0.2f, 0.0f, 0.0f, 1}});
    curve.points.push_back({100.0f, {1.5f, 2.5f, 0.6f, 0.4f, 0.2f, 3}});
    return curve;
}

// At height 25 a quarter of the way is done: the smallest gap is 1 + 0.25 × 0.5 = 1.125 and the
// small share 0.2 + 0.25 × 0.4 = 0.3.
TEST(EndlessCurve, SettingsAtAHeightFollowTheLineBetweenItsPoints) {
    struct Case {
        float height;
        float minGap;
        float maxGap;
        float smallShare;
        float enemyRate;
        float trapChance;
        int multiplier;
    };
    const Case cases[] = {
        {-5.0f, 1.0f, 2.0f, 0.2f, 0.0f, 0.0f, 1}, // below the start counts as the start
        {0.0f, 1.0f, 2.0f, 0.2f, 0.0f, 0.0f, 1},
        {25.0f, 1.125f, 2.125f, 0.3f, 0.1f, 0.05f, 1},
        {50.0f, 1.25f, 2.25f, 0.4f, 0.2f, 0.1f, 1}, // the multiplier steps, it does not blend
        {100.0f, 1.5f, 2.5f, 0.6f, 0.4f, 0.2f, 3},
        {5000.0f, 1.5f, 2.5f, 0.6f, 0.4f, 0.2f, 3}, // past the last point its settings hold
    };
    const EndlessCurve curve = TwoPointCurve();
    for (const Case& c : cases) {
        const EndlessSettings at = curve.At(c.height);
        EXPECT_FLOAT_EQ(at.minYspawnPos, c.minGap) << c.height;
        EXPECT_FLOAT_EQ(at.maxYspawnPos, c.maxGap) << c.height;
        EXPECT_FLOAT_EQ(at.smallPlatformShare, c.smallShare) << c.height;
        EXPECT_FLOAT_EQ(at.enemySpawnRate, c.enemyRate) << c.height;
        EXPECT_FLOAT_EQ(at.trapChance, c.trapChance) << c.height;
        EXPECT_EQ(at.bonusMultiplier, c.multiplier) << c.height;
    }
}

TEST(EndlessCurve, EachStretchBlendsOnlyItsOwnTwoPoints) {
    EndlessCurve curve = TwoPointCurve();
    // Appended above the last height, which keeps the points in rising order. Halfway up this
    // stretch the share is (0.6 + 1.0) / 2 = 0.8.
    curve.points.push_back({200.0f, {1.5f, 2.5f, 1.0f, 0.4f, 0.2f, 5}});
    EXPECT_FLOAT_EQ(curve.At(150.0f).smallPlatformShare, 0.8f);
    EXPECT_EQ(curve.At(150.0f).bonusMultiplier, 3);
    EXPECT_EQ(curve.At(200.0f).bonusMultiplier, 5);
    // The added point must not bend the stretch below it: 0.2 + 0.75 × 0.4 is still 0.5.
    EXPECT_FLOAT_EQ(curve.At(75.0f).smallPlatformShare, 0.5f);
}

TEST(EndlessCurve, WithoutPointsGivesTheDefaults) {
    const EndlessSettings at = EndlessCurve{}.At(10.0f);
    EXPECT_EQ(at.bonusMultiplier, 1);
    EXPECT_FLOAT_EQ(at.enemySpawnRate, 0.0f);
}

} // namespace
} // namespace Torvik::Aeloria
