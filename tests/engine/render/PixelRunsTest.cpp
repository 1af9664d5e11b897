/*
 * Checks how the rows of a picture are cut into stretches by opacity, and how a cache of baked
 * pictures keeps to a budget in bytes. The first test paints pixels by hand and compares the
 * stretches found with a table. The second stores, finds and ends frames in an order that matters,
 * because a copy's age counts from its last use.
 */
#include "engine/render/PixelRuns.h"
#include "engine/render/BakedPictureCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using Kind = PixelRuns::Kind;

TEST(PixelRuns, RowsSplitIntoOpaqueAndBlendedStretchesWithClearOnesLeftOut) {
    constexpr int kWidth = 90;
    std::vector<std::uint32_t> pixels(kWidth * 3, 0);
    // `to` is exclusive and later calls paint over earlier ones: row 0 is opaque from 16 to 64
    // before px 60 is made soft.
    const auto set = [&](int y, int from, int to, std::uint32_t pixel) {
        for (int x = from; x < to; ++x) {
            pixels[static_cast<std::size_t>(y * kWidth + x)] = pixel;
        }
    };
    // Row 0: 16 clear, 44 opaque, one soft px, 3 opaque (too few to copy on their own), 26 clear.
    set(0, 16, 64, 0xff336699u);
    set(0, 60, 61, 0x80ffffffu);
    // Row 1: soft px with short clear gaps between them (bridged), then a long gap (not), and an
    // opaque stretch that ends the row.
    set(1, 2, 3, 0x40ffffffu);
    set(1, 10, 12, 0x40ffffffu);
    set(1, 40, 41, 0x40ffffffu);
    set(1, 80, 90, 0xff000000u);
    const PixelRuns runs = PixelRuns::Of(pixels.data(), kWidth, kWidth, 3);
    ASSERT_EQ(runs.Height(), 3);
    struct Expected {
        int y;
        std::vector<PixelRuns::Span> spans;
    };
    // The soft px at 60 takes the 3 opaque ones after it into a blended stretch of 4. In row 1 the
    // 7 clear px from 3 to 9 are bridged, the 28 from 12 to 39 are not.
    const Expected rows[] = {
        {0, {{16, 44, Kind::Opaque}, {60, 4, Kind::Blended}}},
        {1, {{2, 10, Kind::Blended}, {40, 1, Kind::Blended}, {80, 10, Kind::Opaque}}},
        {2, {}},
    };
    for (const Expected& expected : rows) {
        const auto row = runs.Row(expected.y);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(row.size(), expected.spans.size()) << "row " << expected.y;
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i].x, expected.spans[i].x) << "row " << expected.y << ", stretch " << i;
            EXPECT_EQ(row[i].length, expected.spans[i].length) << "row " << expected.y << ", stretch " << i;
            EXPECT_EQ(row[i].kind, expected.spans[i].kind) << "row " << expected.y << ", stretch " << i;
        }
    }
    // A row past the height of 3 reads as empty.
    EXPECT_TRUE(runs.Row(5).empty());
    EXPECT_FALSE(runs.IsOpaque());

    const std::vector<std::uint32_t> solid(kWidth * 3, 0xff000000u);
    EXPECT_TRUE(PixelRuns::Of(solid.data(), kWidth, kWidth, 3).IsOpaque());
    EXPECT_FALSE(PixelRuns::Of(solid.data(), kWidth, 0, 0).IsOpaque()) << "an empty picture hides nothing";
}

TEST(BakedPictureCache, StaysWithinItsBudgetAndLetsGoOfCopiesNoLongerDrawn) {
    constexpr int kSide = 16;
    constexpr std::size_t kCopyBytes = kSide * kSide * sizeof(std::uint32_t);
    // A copy takes 16 × 16 × 4 = 1024 bytes and the budget is 2560, so two fit but a third would
    // need 3072.
    BakedPictureCache cache(kCopyBytes * 2 + 512);
    const auto copy = [] { return std::vector<std::uint32_t>(kSide * kSide, 0xff102030u); };
    const BakedPictureCache::Key first{1, 0xffffffffu, {}};
    const BakedPictureCache::Key second{2, 0xffffffffu, {}};
    const BakedPictureCache::Key third{3, 0xffffffffu, {}};
    ASSERT_NE(cache.Store(first, copy(), kSide, kSide, BlendRule::General), nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.Store(second, copy(), kSide, kSide, BlendRule::General), nullptr);
    cache.EndFrame();
    EXPECT_NE(cache.Find(first), nullptr) << "drawn again, so the second is now the oldest";
    ASSERT_NE(cache.Store(third, copy(), kSide, kSide, BlendRule::General), nullptr);
    EXPECT_EQ(cache.Find(second), nullptr) << "the copy drawn longest ago made room";
    EXPECT_NE(cache.Find(first), nullptr);
    EXPECT_LE(cache.MemoryBytes(), kCopyBytes * 2 + 512);

    EXPECT_EQ(cache.Store({4, 0, {}}, std::vector<std::uint32_t>(kSide * kSide * 16), kSide * 4, kSide * 4,
                          BlendRule::General),
              nullptr)
        << "a copy bigger than the whole budget is not kept";
    // 256 px are handed over for a size of 17 × 16 = 272.
    EXPECT_EQ(cache.Store({5, 0, {}}, copy(), kSide + 1, kSide, BlendRule::General), nullptr)
        << "pixels that do not fill the size are refused";

    // Ends kKeepFrames + 2 frames with no Find between them, so both remaining copies outlive
    // their time undrawn.
    for (std::uint64_t frame = 0; frame <= BakedPictureCache::kKeepFrames + 1; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.MemoryBytes(), 0u);
}

} // namespace
} // namespace eng
