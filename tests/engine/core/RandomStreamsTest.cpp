/*
 * Checks that numbered random streams under one seed stay independent and repeatable. A stream's
 * numbers depend on its seed and on how many were drawn from it, not on use of the other streams,
 * which is what lets a replay repeat them.
 */
#include "engine/core/RandomStreams.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace eng {
namespace {

// Takes the stream by reference and moves it on, so a second call gives the numbers that follow,
// not the same ones.
std::vector<std::uint32_t> Draws(Random& random, int count) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.NextRaw());
    }
    return draws;
}

TEST(RandomStreams, EachStreamIsItsOwnSequenceAndDrawingFromOneMovesNoOther) {
    RandomStreams busy(7);
    RandomStreams quiet(7);
    Draws(busy.Stream(3), 1000);
    EXPECT_EQ(Draws(busy.Stream(1), 5), Draws(quiet.Stream(1), 5));
    EXPECT_NE(Draws(busy.Stream(1), 5), Draws(busy.Stream(2), 5));
}

TEST(RandomStreams, AReseededStreamRestartsFromItsSeedAlone) {
    RandomStreams streams(7);
    const std::vector<std::uint32_t> first = Draws(streams.Stream(1), 5);
    Draws(streams.Stream(2), 3);
    streams.Reseed(1, 99);
    const std::vector<std::uint32_t> reseeded = Draws(streams.Stream(1), 5);
    EXPECT_NE(reseeded, first);
    RandomStreams other(123);
    other.Reseed(1, 99);
    EXPECT_EQ(Draws(other.Stream(1), 5), reseeded) << "the set's own seed does not reach a reseeded stream";
    RandomStreams untouched(7);
    Draws(untouched.Stream(2), 3);
    // Both second streams have given 3 numbers, so these are draws 4 to 7, undisturbed by
    // reseeding stream 1.
    EXPECT_EQ(Draws(streams.Stream(2), 4), Draws(untouched.Stream(2), 4));
    streams.Seed(7);
    EXPECT_EQ(Draws(streams.Stream(1), 5), first) << "seeding the set starts every stream again";
}

TEST(RandomStreams, DerivedSeedsAreFixedAndApartForNearbySeedsAndIds) {
    // Pinned: a replay's streams must come out the same on every build.
    EXPECT_EQ(RandomStreams::Derive(0, 0), 0xE220A839u);
    // All 16 pairs must differ. Simply adding seed and id would give 7 values, 0 to 6.
    std::set<std::uint32_t> seen;
    for (std::uint32_t seed = 0; seed < 4; ++seed) {
        for (std::uint32_t id = 0; id < 4; ++id) {
            seen.insert(RandomStreams::Derive(seed, id));
        }
    }
    EXPECT_EQ(seen.size(), 16u);
}

} // namespace
} // namespace eng
