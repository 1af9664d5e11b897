/*
 * Tests the rule by which one roll picks from a table of rates: entries whose rate is at least the
 * roll are candidates, and one of them is drawn evenly. The rule is first checked by counting
 * candidates for fixed rolls, then through level platforms and the item table, where many seeded
 * draws must come close to the shares worked out by hand.
 */
#include "game/RateRule.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/RandomStream.h"
#include "game/data/LevelDataSO.h"
#include "game/world/ItemManager.h"

#include <gtest/gtest.h>

#include <map>

namespace Torvik::Aeloria {
namespace {

float RateOf(const SpawnPlatform& entry) {
    return entry.rate;
}

TEST(RateRule, CandidatesAreTheEntriesWhoseRateReachesTheRoll) {
    struct Case {
        std::vector<float> rates;
        float roll;
        std::size_t candidates;
    };
    // The comparison includes equality: a rate of 0.5 is a candidate at a roll of 0.5 but not at
    // 0.51. For the same reason a rate of 0 still counts at a roll of exactly 0.
    const std::vector<Case> cases{
        {{1.0f}, 1.0f, 1},   {{1.0f, 0.5f}, 0.5f, 2},  {{1.0f, 0.5f}, 0.51f, 1}, {{0.0f}, 0.0f, 1},
        {{0.0f}, 0.001f, 0}, {{0.6f, 0.6f}, 0.61f, 0}, {{0.6f, 0.6f}, 0.6f, 2},  {{}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        std::vector<SpawnPlatform> entries;
        for (float rate : c.rates) {
            entries.push_back({"p", rate});
        }
        EXPECT_EQ(RateRule::CountCandidates(entries, RateOf, c.roll), c.candidates)
            << c.rates.size() << " entries, roll " << c.roll;
    }
}

TEST(RateRule, LevelPlatformDrawsFollowTheRule) {
    eng::Random random(7);
    LevelDataSO always;
    always.platforms = {{"P", 1.0f}};
    LevelDataSO halves;
    halves.platforms = {{"P", 0.6f}, {"Q", 0.6f}};
    std::map<std::string, int> counts;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(always.RandPlatformPool(random), "P");
        ++counts[halves.RandPlatformPool(random)];
    }
    // A roll above 0.6 leaves no candidate (40 %); otherwise P and Q share the rest.
    EXPECT_NEAR(counts[""] / 2000.0, 0.4, 0.04);
    // The tolerance of 0.04 allows 80 draws either way around the expected 600 of 2000.
    EXPECT_NEAR(counts["P"] / 2000.0, 0.3, 0.04);
    EXPECT_NEAR(counts["Q"] / 2000.0, 0.3, 0.04);
    EXPECT_EQ(LevelDataSO{}.RandPlatformPool(random), "");
}

TEST(RateRule, ItemTableSplitsThreeQuartersToOneQuarterOverManySeededDraws) {
    eng::World world(42);
    ItemManager& manager = world.CreateObject("ItemManager").AddComponent<ItemManager>();
    manager.items = {{"A", {}, 1.0f}, {"B", {}, 0.5f}};
    int a = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const SpawnItem* drawn = manager.spawnItem();
        ASSERT_NE(drawn, nullptr);
        a += drawn->itemPool == "A";
    }
    // Rolls above 0.5 leave A alone, which gives it half the draws. The other half is split evenly
    // with B, so A gets 0.5 + 0.25 = 0.75.
    EXPECT_NEAR(static_cast<double>(a) / kDraws, 0.75, 0.01);

    manager.items.clear();
    // The next value is read from a copy of the generator, so the world's own stream does not
    // advance. A roll taken by the empty table would make the later comparison fail.
    const std::uint32_t before = eng::Random(world.GetRandom(RandomStream::Layout)).NextRaw();
    EXPECT_EQ(manager.spawnItem(), nullptr);
    EXPECT_EQ(world.GetRandom(RandomStream::Layout).NextRaw(), before) << "an empty table takes no roll";
}

} // namespace
} // namespace Torvik::Aeloria
