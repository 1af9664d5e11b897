/*
 * Covers two helpers that spare blending work: one splits picture rows into opaque and blended
 * stretches, the other keeps finished pixel copies within a memory budget. The first is checked on
 * small hand-made pictures with known stretches. The second depends on call order, because Store,
 * Find and EndFrame together decide which copy counts as the oldest.
 */
#include "engine/render/PixelRuns.h"
#include "engine/render/BakedPictureCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using Kind = PixelRuns::Kind;

TEST(PixelRuns, RowsSplitIntoOpaqueAndBlendedStretchesWithClearOnesLeftOut) {
    // 70 px wide: 16 clear, 32 opaque, one 16-px block with a soft edge, 6 clear.
    constexpr int kWidth = 70;
    std::vector<std::uint32_t> pixels(kWidth * 2, 0);
    // Pixel 60 is half transparent, which makes the whole block from 48 to 63 blended. The second
    // row stays clear.
    for (int x = 16; x < 64; ++x) {
        pixels[static_cast<std::size_t>(x)] = x == 60 ? 0x80ffffffu : 0xff336699u;
    }
    const PixelRuns runs = PixelRuns::Of(pixels.data(), kWidth, kWidth, 2);
    ASSERT_EQ(runs.Height(), 2);
    const auto row = runs.Row(0);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].x, 16);
    EXPECT_EQ(row[0].length, 32) << "two opaque blocks make one stretch";
    EXPECT_EQ(row[0].kind, Kind::Opaque);
    EXPECT_EQ(row[1].x, 48);
    EXPECT_EQ(row[1].length, 16);
    EXPECT_EQ(row[1].kind, Kind::Blended);
    EXPECT_TRUE(runs.Row(1).empty()) << "a clear row costs nothing";
    // A row beyond the height of 2 reads as empty.
    EXPECT_TRUE(runs.Row(5).empty());
    EXPECT_FALSE(runs.IsOpaque());

    const std::vector<std::uint32_t> solid(kWidth * 3, 0xff000000u);
    EXPECT_TRUE(PixelRuns::Of(solid.data(), kWidth, kWidth, 3).IsOpaque());
    EXPECT_FALSE(PixelRuns::Of(solid.data(), kWidth, 0, 0).IsOpaque()) << "an empty picture hides nothing";
}

TEST(BakedPictureCache, StaysWithinItsBudgetAndLetsGoOfCopiesNoLongerDrawn) {
    constexpr int kSide = 16;
    // 16 × 16 × 4 = 1,024 bytes, so the budget below is 2,560: two copies fit, a third would need
    // 3,072.
    constexpr std::size_t kCopyBytes = kSide * kSide * sizeof(std::uint32_t);
    BakedPictureCache cache(kCopyBytes * 2 + 512);
    const auto copy = [] { return std::vector<std::uint32_t>(kSide * kSide, 0xff102030u); };
    const BakedPictureCache::Key first{1, 0xffffffffu, {}};
    const BakedPictureCache::Key second{2, 0xffffffffu, {}};
    const BakedPictureCache::Key third{3, 0xffffffffu, {}};
    ASSERT_NE(cache.Store(first, copy(), kSide, kSide, BlendRule::General), nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.Store(second, copy(), kSide, kSide, BlendRule::General), nullptr);
    cache.EndFrame();
    // Find is more than a lookup here: it marks the copy as used in this frame, which changes what
    // the next Store drops.
    EXPECT_NE(cache.Find(first), nullptr) << "drawn again, so the second is now the oldest";
    ASSERT_NE(cache.Store(third, copy(), kSide, kSide, BlendRule::General), nullptr);
    EXPECT_EQ(cache.Find(second), nullptr) << "the copy drawn longest ago made room";
    EXPECT_NE(cache.Find(first), nullptr);
    EXPECT_LE(cache.MemoryBytes(), kCopyBytes * 2 + 512);

    // The 4,096 pixels do fill 64 × 64, so it is only their 16,384 bytes that rule the copy out.
    EXPECT_EQ(cache.Store({4, 0, {}}, std::vector<std::uint32_t>(kSide * kSide * 16), kSide * 4, kSide * 4,
                          BlendRule::General),
              nullptr)
        << "a copy bigger than the whole budget is not kept";
    // 17 × 16 would need 272 pixels, but the copy has 256.
    EXPECT_EQ(cache.Store({5, 0, {}}, copy(), kSide + 1, kSide, BlendRule::General), nullptr)
        << "pixels that do not fill the size are refused";

    // Runs kKeepFrames + 2 times without a Find, enough for the remaining copies to expire.
    for (std::uint64_t frame = 0; frame <= BakedPictureCache::kKeepFrames + 1; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.MemoryBytes(), 0u);
}

} // namespace
} // namespace eng
