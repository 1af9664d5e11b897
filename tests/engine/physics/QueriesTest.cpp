/*
 * Checks ray casts, circle overlaps and collider bounds against small hand-placed scenes. Most
 * tests set up objects with Box and query the physics world without running a step, so they also
 * show that new colliders, moves made by code and layer changes are visible to queries at once. A
 * changed scale is the exception, and the bounds test steps the world before it reads the new
 * size.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

namespace eng::test {
namespace {

using Queries = PhysicsScene;

// Keeps the order of the hits, so comparing the result with a list checks sorting as well as
// content. A hit whose collider reference is empty shows up as "(gone)" rather than being dropped.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : hits) {
        names.push_back(hit.collider ? hit.collider->Owner().Name() : "(gone)");
    }
    return names;
}

TEST_F(Queries, ARayReturnsEveryColliderOnItsLineNearestFirstWithinTheMask) {
    // Created out of order along the line, so a result in creation order would fail the
    // nearest-first check.
    Box("c", {6, 0}).SetLayer(0);
    Box("a", {2, 0}).SetLayer(0);
    Box("b", {4, 0}).SetLayer(1);
    Box("trigger", {8, 0}, Vec2::One(), true).SetLayer(0);
    Box("off the line", {4, 3}).SetLayer(0);
    // This box and the inactive one lie on the ray, at x = 5 and x = 3, so only their being off
    // keeps them out of the result.
    Box("switched off", {5, 0}).GetComponent<Collider2D>()->SetEnabled(false);
    Box("inactive", {3, 0}).SetActive(false);

    // The direction has length 2, yet distances come back in world units: b's near face is at 4 -
    // 0.5 = 3.5, and 3.5 of a reach of 10 is the fraction 0.35.
    const std::vector<RaycastHit2D> all = physics.RaycastAll({0, 0}, {2, 0}, 10);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"a", "b", "c", "trigger"}));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(all[1].fraction, 0.35f, 1e-4f);
    EXPECT_NEAR(all[1].point.x, 3.5f, 1e-4f);
    EXPECT_EQ(all[1].normal, Vec2(-1, 0));

    const std::uint32_t layer0 = PhysicsWorld::LayerBit(0);
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 10, layer0)),
              (std::vector<std::string>{"a", "c", "trigger"}));
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {1, 0}, 10, layer0, QueryTriggers::Ignore)),
              (std::vector<std::string>{"a", "c"}));

    // a is nearer but on layer 0, so a mask of layer 1 alone must look past it to b.
    const auto first = physics.Raycast({0, 0}, {1, 0}, 10, PhysicsWorld::LayerBit(1));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(NameOf(first->collider.Get()), "b");
    // a's near face is at 2 - 0.5 = 1.5, just beyond 1.4.
    EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 1.4f).has_value()) << "too short to reach a";
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}, 10).has_value());
}

TEST_F(Queries, ARayStartingInsideAColliderHitsItWhereItStarts) {
    Box("floor", {0, 0}, {4, 1});
    // The floor spans y from -0.5 to 0.5, so the ray starts inside it and leaves through the
    // bottom.
    const auto hit = physics.Raycast({0, 0.25f}, {0, -1}, 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(NameOf(hit->collider.Get()), "floor");
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point, Vec2(0, 0.25f));
    EXPECT_EQ(physics.RaycastAll({0, 0.25f}, {0, -1}, 3).size(), 1u) << "hit once, not again on leaving";
}

TEST_F(Queries, AnOverlapFindsItsNeighbourAndIgnoresOtherLayers) {
    Box("near", {1.2f, 0}).SetLayer(3);
    Box("far", {5, 0}).SetLayer(3);
    Box("other", {0, 0.5f}).SetLayer(4);
    GameObject& ball = world.CreateObject("ball");
    ball.GetTransform().SetPosition({-1.4f, 0});
    ball.AddComponent<CircleCollider2D>(0.5f).SetTrigger(true);
    ball.SetLayer(3);

    EXPECT_EQ(NameOf(physics.OverlapCircle({0, 0}, 1, PhysicsWorld::LayerBit(4))), "other");
    EXPECT_EQ(NameOf(physics.OverlapCircle({0, 0}, 1, PhysicsWorld::LayerBit(5))), "none");
    // near begins at x = 0.7 and the ball ends at -1.4 + 0.5 = -0.9, both within the radius of 1.
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 1).size(), 3u) << "near, other and the trigger ball";
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 1, PhysicsWorld::kAllLayers, QueryTriggers::Ignore).size(),
              2u);

    ball.GetTransform().SetPosition({-3, 0});
    EXPECT_EQ(NameOf(physics.OverlapCircle({0, 0}, 1, PhysicsWorld::LayerBit(3))), "near");
    EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 1).size(), 2u) << "moving by code moves the collider at once";
    world.FindObject("near")->SetLayer(4);
    // near has just left layer 3, and the ball still on it reaches only to x = -2.5.
    EXPECT_EQ(NameOf(physics.OverlapCircle({0, 0}, 1, PhysicsWorld::LayerBit(3))), "none")
        << "queries read the object's layer as it is now";
}

TEST_F(Queries, BoundsFollowScaleAndOffset) {
    GameObject& crate = world.CreateObject("crate");
    crate.GetTransform().SetPosition({1, 1});
    // Scaled before the collider is added, so the first bounds are right without a step.
    crate.GetTransform().SetLocalScale({2, 1});
    auto& box = crate.AddComponent<BoxCollider2D>(Vec2{1, 2}, Vec2{0.5f, 0});
    const Rect bounds = box.Bounds();
    EXPECT_NEAR(bounds.x, 1.0f, 1e-4f) << "offset 0.5 scaled by 2, minus half the width 2";
    EXPECT_NEAR(bounds.width, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.height, 2.0f, 1e-4f);

    crate.GetTransform().SetLocalScale({-3, 1});
    Step();
    EXPECT_NEAR(box.Bounds().width, 3.0f, 1e-4f) << "a scale change applies at the next step";
    // The centre is 1 + 0.5 × -3 = -0.5, while the width stays positive at 3.
    EXPECT_NEAR(box.Bounds().Center().x, -0.5f, 1e-4f) << "a mirrored object mirrors the offset";
    box.SetEnabled(false);
    EXPECT_NEAR(box.Bounds().width, 3.0f, 1e-4f) << "switched off, the bounds stand where it would be";
    EXPECT_EQ(physics.OverlapCircle(box.Bounds().Center(), 0.1f), nullptr);
}

} // namespace
} // namespace eng::test
