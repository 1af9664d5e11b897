/*
 * Checks the arithmetic that turns a climb height into a zone and into the opacity of its
 * backdrop. IndexAt picks the zone, FadeIn tells how far a zone has come in over the one below,
 * and Shown takes off what the zone above already covers. The tests share three zones starting at
 * 0, 100 and 300, with a blend of 10.
 */
#include "game/data/EndlessZones.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

EndlessZones ThreeZones() {
    EndlessZones zones;
    zones.blend = 10.0f;
    for (const float height : {0.0f, 100.0f, 300.0f}) {
        zones.zones.emplace_back().height = height;
    }
    return zones;
}

TEST(EndlessZones, AHeightBelongsToTheLastZoneThatBeganAtOrBelowIt) {
    const EndlessZones zones = ThreeZones();
    const std::vector<std::pair<float, std::size_t>> cases{{-5.0f, 0},  {0.0f, 0},   {99.9f, 0}, {100.0f, 1},
                                                           {299.0f, 1}, {300.0f, 2}, {1e6f, 2}};
    for (const auto& [height, zone] : cases) {
        EXPECT_EQ(zones.IndexAt(height), zone) << "at " << height;
    }
    // With no zones the index is still 0, so a caller cannot take it as proof that a zone exists.
    EXPECT_EQ(EndlessZones{}.IndexAt(50.0f), 0u);
}

TEST(EndlessZones, ABackdropFadesInOverTheBlendCentredOnItsZonesStart) {
    const EndlessZones zones = ThreeZones();
    // The blend around 100 runs from 95 to 105: at 100 it is 5 of 10 units in, which gives 0.5.
    const struct {
        float height;
        float fadeIn;
    } cases[]{{94.9f, 0.0f}, {95.0f, 0.0f}, {100.0f, 0.5f}, {105.0f, 1.0f}, {250.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(zones.FadeIn(1, c.height), c.fadeIn, 1e-6f) << "at " << c.height;
    }
    EXPECT_EQ(zones.FadeIn(0, -100.0f), 1.0f) << "the first zone is always there";
    EXPECT_EQ(zones.FadeIn(3, 1e6f), 0.0f) << "past the last zone there is none";
}

TEST(EndlessZones, TheFadeHasNoStepAnywhere) {
    const EndlessZones zones = ThreeZones();
    float previous = zones.FadeIn(1, 90.0f);
    // The hundredth-unit steps start before the blend and end after it, so a jump at either edge
    // would be caught as well.
    for (float height = 90.0f; height <= 110.0f; height += 0.01f) {
        const float now = zones.FadeIn(1, height);
        EXPECT_GE(now, previous) << "never goes back, at " << height;
        EXPECT_LT(now - previous, 0.01f) << "no jump, at " << height;
        previous = now;
    }
}

TEST(EndlessZones, AZoneShowsUntilTheOneAboveHasFadedInOverIt) {
    const EndlessZones zones = ThreeZones();
    EXPECT_EQ(zones.Shown(0, 50.0f), 1.0f);
    // Half way through the blend the two zones share the view, 0.5 each; by 106 the blend is over
    // and the lower one is gone.
    EXPECT_NEAR(zones.Shown(0, 100.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(zones.Shown(1, 100.0f), 0.5f, 1e-6f);
    EXPECT_EQ(zones.Shown(0, 106.0f), 0.0f);
    EXPECT_EQ(zones.Shown(1, 200.0f), 1.0f);
    EXPECT_EQ(zones.Shown(2, 200.0f), 0.0f);
    EXPECT_EQ(zones.Shown(2, 400.0f), 1.0f) << "the last zone holds for ever";
}

} // namespace
} // namespace Torvik::Aeloria
