#include "tests/engine/physics/PhysicsTestScene.h"

namespace eng::test {
namespace {

using PooledBodies = PhysicsScene;

// Pooled objects wait switched off; the step leaves their bodies out. Put back in play, somewhere
// else, a platform must be met again: by a falling body, by a kinematic trigger, and at its new
// place only.
TEST_F(PooledBodies, ABodyPutAwayAndBroughtBackTakesPartAgainWhereItNowIs) {
    GameObject& platform = Box("platform", {0, 0}, {4, 1});
    AddBody(platform, RigidbodyType2D::Kinematic);
    GameObject& zone = Box("zone", {12.5f, 0}, {2, 2}, true);
    AddBody(zone, RigidbodyType2D::Kinematic);
    // A crowd of pooled bodies around the platform's new place, none of which may be met.
    for (int i = 0; i < 50; ++i) {
        GameObject& pooled = Box("pooled", {10, -3}, {4, 1});
        AddBody(pooled, RigidbodyType2D::Kinematic);
        pooled.SetActive(false);
    }
    GameObject& ball = Box("ball", {9, 3}, {0.5f, 0.5f});
    AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);
    Step();

    platform.SetActive(false);
    Step(2);
    platform.GetTransform().SetPosition({10, 0});
    platform.SetActive(true);
    Step(60);

    EXPECT_EQ(LogOf(zone), (Journal{"enter:platform"})) << "the kinematic trigger senses it again";
    EXPECT_EQ(LogOf(ball), (Journal{"hit:platform"})) << "the ball lands on it at its new place";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.75f, 0.05f);
    EXPECT_EQ(LogOf(platform), (Journal{"enter:zone", "hit:ball"}));
}

TEST_F(PooledBodies, ABodyPutAwayIsNeitherMovedNorMet) {
    GameObject& platform = Box("platform", {0, 0}, {4, 1});
    AddBody(platform, RigidbodyType2D::Kinematic, {0, 1});
    GameObject& ball = Box("ball", {0, 3}, {0.5f, 0.5f});
    AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);
    platform.SetActive(false);
    Step(60);
    EXPECT_EQ(platform.GetTransform().Position().y, 0.0f) << "a body switched off does not move";
    EXPECT_TRUE(LogOf(ball).empty()) << "the ball falls through the place of a body put away";
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);
}

} // namespace
} // namespace eng::test
