#include "game/world/FairStart.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria::test {
namespace {

using Threat = FairStart::Threat;

/// One platform placed in order: where it stands, whether it is plain and still, what it is
/// offered, and whether it may take it (it takes it when it may).
struct Offer {
    float y;
    bool plainAndStill;
    const char* key;
    Threat threat;
    bool allowed;
};

void Place(FairStart& fair, const std::vector<Offer>& offers) {
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Offer& offer = offers[i];
        SCOPED_TRACE(testing::Message() << "platform " << i << " offered " << offer.key);
        EXPECT_EQ(fair.Allows(offer.y, offer.plainAndStill, offer.key, offer.threat), offer.allowed);
        fair.Placed(offer.allowed ? offer.key : "", offer.allowed ? offer.threat : Threat::Harmless);
    }
}

TEST(FairStart, TheOpeningClimbCarriesOnlyHarmlessThingsMeasuredFromTheFirstPlatform) {
    FairStart fair;
    fair.Begin(-5.0f, 10.0f, 1.5f);
    EXPECT_TRUE(fair.InOpening(4.99f));
    EXPECT_FALSE(fair.InOpening(5.0f)) << "the opening ends 10 units above the first platform";
    Place(fair, {
                    {0.0f, true, "coin", Threat::Harmless, true},
                    {2.0f, true, "slime", Threat::Deadly, false},
                    {3.0f, true, "rocket", Threat::Launcher, false},
                    {4.9f, true, "spikes", Threat::Deadly, false},
                    {5.0f, false, "rocket", Threat::Launcher, true},
                });
    EXPECT_FALSE(fair.HasMet("slime")) << "a danger held back is not met";
    // The opening stands in a column over the first platform; above it a platform stays where
    // it was drawn.
    EXPECT_FLOAT_EQ(fair.PlaceX(3.0f, 0.0f, -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(fair.PlaceX(-3.0f, 0.0f, -1.0f), -2.5f);
    EXPECT_FLOAT_EQ(fair.PlaceX(-1.2f, 0.0f, -1.0f), -1.2f);
    EXPECT_FLOAT_EQ(fair.PlaceX(3.0f, 5.0f, -1.0f), 3.0f);

    FairStart none;
    none.Begin(0.0f, 0.0f, 1.5f);
    EXPECT_FALSE(none.InOpening(0.0f)) << "no opening climb at all";
    EXPECT_FLOAT_EQ(none.PlaceX(3.0f, 0.0f, -1.0f), 3.0f);
}

TEST(FairStart, ANewDangerWaitsForAPlainStillPlatformWithNoDangerBelowOrAbove) {
    FairStart fair;
    fair.Begin(0.0f, 0.0f, 0.0f);
    Place(fair, {
                    {1.0f, false, "slime", Threat::Deadly, false}, // moving or breakable
                    {2.0f, true, "slime", Threat::Deadly, true},   // met here
                    {3.0f, true, "slime", Threat::Deadly, false},  // the one above stays clear
                    {4.0f, false, "slime", Threat::Deadly, true},  // once met, anywhere
                    {5.0f, true, "spikes", Threat::Deadly, false}, // a danger just below
                    {6.0f, true, "coin", Threat::Harmless, true},
                    {7.0f, true, "spikes", Threat::Deadly, true},
                    {8.0f, true, "coin", Threat::Harmless, true}, // pickups are never held back
                    {9.0f, true, "spikes", Threat::Deadly, true},
                    {10.0f, true, "slime", Threat::Deadly, true}, // two met kinds side by side
                });
    EXPECT_TRUE(fair.HasMet("slime") && fair.HasMet("spikes"));

    fair.Begin(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(fair.HasMet("slime")) << "a new run meets everything anew";
}

} // namespace
} // namespace Torvik::Aeloria::test
