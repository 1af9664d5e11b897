/*
 * Holds ClearOverlap's answers on whether two shapes overlap against those of b2TestOverlap. The
 * function may decline with nullopt, so the tests ask both that each answer it gives equals
 * Box2D's and that it declines where the case is close or a circle is involved. Hand-placed poses
 * come first, then many random ones.
 */
#include "engine/physics/ClearOverlap.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace eng {
namespace {

b2PolygonShape OverlapTestBox(float halfWidth, float halfHeight) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    return box;
}

b2Transform OverlapTestPose(float x, float y, float angle = 0.0f) {
    return b2Transform(b2Vec2(x, y), b2Rot(angle));
}

bool Box2DOverlaps(const b2Shape& a, const b2Transform& poseA, const b2Shape& b, const b2Transform& poseB) {
    return b2TestOverlap(&a, 0, &b, 0, poseA, poseB);
}

struct OverlapCase {
    const char* what;
    b2Transform poseB;
    std::optional<bool> expected;
};

// A 2 × 1 box at the origin against another 2 × 1 box placed around it; the skins are
// b2_polygonRadius thick on each.
TEST(ClearOverlap, DecidesOnlyWhatIsPlainAndAgreesWithBox2D) {
    const b2PolygonShape box = OverlapTestBox(1.0f, 0.5f);
    const float skins = 2.0f * b2_polygonRadius;
    // Each box reaches 1 from centre to side, so the edges meet at x = 2. From there to 2 + skins
    // the outlines are apart, yet Box2D still counts the skins as touching, and 1.99999 overlaps
    // by only 0.00001. Such cases must stay undecided.
    const OverlapCase cases[] = {
        {"the same place", OverlapTestPose(0.0f, 0.0f), true},
        {"overlapping by half", OverlapTestPose(1.0f, 0.25f), true},
        {"far above", OverlapTestPose(0.0f, 5.0f), false},
        {"far to the left", OverlapTestPose(-10.0f, 0.0f), false},
        {"far off at a slant", OverlapTestPose(300.0f, -200.0f, 0.7f), false},
        {"edges meeting exactly", OverlapTestPose(2.0f, 0.0f), std::nullopt},
        {"apart by less than the skins", OverlapTestPose(2.0f + 0.5f * skins, 0.0f), std::nullopt},
        {"apart by just the skins", OverlapTestPose(2.0f + skins, 0.0f), std::nullopt},
        {"overlapping by a hair", OverlapTestPose(1.99999f, 0.0f), std::nullopt},
        {"turned and overlapping", OverlapTestPose(0.5f, 0.0f, 0.3f), std::nullopt},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<bool> answer = ClearOverlap(box, OverlapTestPose(0.0f, 0.0f), box, c.poseB);
        EXPECT_EQ(answer, c.expected);
        if (answer) {
            EXPECT_EQ(*answer, Box2DOverlaps(box, OverlapTestPose(0.0f, 0.0f), box, c.poseB));
        }
    }
}

TEST(ClearOverlap, LeavesCirclesToBox2D) {
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    const b2PolygonShape box = OverlapTestBox(1.0f, 1.0f);
    EXPECT_EQ(ClearOverlap(circle, OverlapTestPose(0.0f, 0.0f), box, OverlapTestPose(0.0f, 0.0f)),
              std::nullopt);
    // Even a circle 50 away is declined: here the kind of shape decides, not the distance.
    EXPECT_EQ(ClearOverlap(box, OverlapTestPose(0.0f, 0.0f), circle, OverlapTestPose(50.0f, 0.0f)),
              std::nullopt);
}

// Boxes of the game's sizes strewn over a tall level, some turned, many just touching: every
// answer given is Box2D's.
TEST(ClearOverlap, NeverDisagreesWithBox2DOnStrewnBoxes) {
    // The fixed seed draws the same pairs on each run, so the pair number in a failure can be
    // found again.
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> size(0.1f, 6.0f);
    std::uniform_real_distribution<float> offset(-8.0f, 8.0f);
    std::uniform_real_distribution<float> height(0.0f, 2000.0f);
    int decided = 0;
    for (int i = 0; i < 20000; ++i) {
        const b2PolygonShape a = OverlapTestBox(size(engine), size(engine));
        const b2PolygonShape b = OverlapTestBox(size(engine), size(engine));
        // Both poses build on this height, up to 2000, where neighbouring floats lie about 0.0001
        // apart and rounding shows in the sums.
        const float y = height(engine);
        const b2Transform poseA = OverlapTestPose(offset(engine), y);
        // Every fourth pair sits edge to edge, where rounding decides.
        b2Transform poseB =
            OverlapTestPose(poseA.p.x + offset(engine), y + offset(engine), i % 7 == 0 ? 0.4f : 0.0f);
        if (i % 4 == 0) {
            // SetAsBox puts (halfWidth, -halfHeight) at vertex 1, so the centres end up the sum of
            // both half-widths apart: 5 for half-widths of 2 and 3.
            poseB.p.x = poseA.p.x + a.m_vertices[1].x + b.m_vertices[1].x;
        }
        const std::optional<bool> answer = ClearOverlap(a, poseA, b, poseB);
        if (answer) {
            ++decided;
            ASSERT_EQ(*answer, Box2DOverlaps(a, poseA, b, poseB)) << "pair " << i;
        }
    }
    // A ClearOverlap that declined every pair would pass the loop, so more than half of the 20000
    // must be decided.
    EXPECT_GT(decided, 10000);
}

} // namespace
} // namespace eng
