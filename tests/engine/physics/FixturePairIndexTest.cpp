/*
 * Checks that an index from a pair of fixtures to a place answers for either order of the pair,
 * and goes on doing so as it grows and after it is cleared.
 */
#include "engine/physics/FixturePairIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace eng {
namespace {

// Stand-ins for fixtures: the index only compares their addresses.
std::array<char, 512> g_pairIndexFixtures{};
const b2Fixture* PairIndexFixture(std::size_t i) {
    // These pointers must not be dereferenced, since no b2Fixture lives at the addresses.
    return reinterpret_cast<const b2Fixture*>(&g_pairIndexFixtures[i]);
}

TEST(FixturePairIndex, FindsPairsEitherWayRoundAndKeepsTheFirstPlace) {
    FixturePairIndex index;
    EXPECT_EQ(index.Find(PairIndexFixture(0), PairIndexFixture(1)), FixturePairIndex::kNone);
    index.Add(PairIndexFixture(0), PairIndexFixture(1), 0);
    index.Add(PairIndexFixture(2), PairIndexFixture(0), 1);
    index.Add(PairIndexFixture(1), PairIndexFixture(0), 2);
    // The third Add named this same pair the other way round with place 2; the first place, 0,
    // must stand.
    EXPECT_EQ(index.Find(PairIndexFixture(1), PairIndexFixture(0)), 0u);
    EXPECT_EQ(index.Find(PairIndexFixture(0), PairIndexFixture(2)), 1u);
    EXPECT_EQ(index.Find(PairIndexFixture(1), PairIndexFixture(2)), FixturePairIndex::kNone);
}

TEST(FixturePairIndex, KeepsEveryPairThroughGrowingAndForgetsThemWhenCleared) {
    FixturePairIndex index;
    // Far more pairs than its first room, many sharing a fixture, as a camera's area does.
    std::size_t place = 0;
    // b starts above a, so no pair comes up twice and the places run from 0 to 202. The checking
    // loops must walk in the same order for their count to match.
    for (std::size_t a = 0; a < 20; ++a) {
        for (std::size_t b = a + 1; b < 40; b += 3) {
            index.Add(PairIndexFixture(a), PairIndexFixture(b), place++);
        }
    }
    place = 0;
    for (std::size_t a = 0; a < 20; ++a) {
        for (std::size_t b = a + 1; b < 40; b += 3) {
            ASSERT_EQ(index.Find(PairIndexFixture(b), PairIndexFixture(a)), place++) << a << "-" << b;
        }
    }
    index.Clear();
    EXPECT_EQ(index.Find(PairIndexFixture(0), PairIndexFixture(1)), FixturePairIndex::kNone);
    index.Add(PairIndexFixture(5), PairIndexFixture(6), 7);
    EXPECT_EQ(index.Find(PairIndexFixture(6), PairIndexFixture(5)), 7u);
}

} // namespace
} // namespace eng
