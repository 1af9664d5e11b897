#include "tests/engine/physics/PhysicsTestScene.h"

namespace eng::test {
namespace {

// Kinematic bodies that stand still sit out Box2D's step; these scenes wait long enough for them
// to do so before anything happens to them.
using KinematicRestScene = PhysicsScene;

TEST_F(KinematicRestScene, ABoxLandsOnAPlatformThatHasStoodStill) {
    GameObject& platform = Box("platform", {0, 0}, {4, 1});
    AddBody(platform, RigidbodyType2D::Kinematic);
    Step(5);

    GameObject& box = Box("box", {0, 3});
    AddBody(box, RigidbodyType2D::Dynamic, {}, 1.0f);
    Step(100);
    EXPECT_EQ(LogOf(platform), Journal{"hit:box"});
    EXPECT_NEAR(box.GetTransform().Position().y, 1.0f, 0.02f) << "the box stands on the platform's top";
    EXPECT_EQ(platform.GetTransform().Position(), Vec2(0, 0));
}

TEST_F(KinematicRestScene, AStillPlatformMovesWhenGivenASpeedOrMovedByCode) {
    GameObject& platform = Box("platform", {0, 0}, {4, 1});
    Rigidbody2D& body = AddBody(platform, RigidbodyType2D::Kinematic);
    GameObject& sensor = Box("sensor", {10, 0}, {1, 1}, true);
    Step(5);

    body.SetVelocity({1, 0});
    Step();
    EXPECT_NEAR(platform.GetTransform().Position().x, Time::kFixedDeltaTime, 1e-6f);

    body.SetVelocity({});
    Step(5);
    platform.GetTransform().SetPosition({10, 0});
    Step();
    EXPECT_EQ(body.Position(), Vec2(10, 0));
    EXPECT_EQ(LogOf(sensor), Journal{"enter:platform"}) << "a trigger senses a platform moved while still";
}

} // namespace
} // namespace eng::test
