#include "tests/engine/physics/PhysicsTestScene.h"

namespace eng::test {
namespace {

// A body held kinematic inside a kinematic trigger (the player hanging in the camera's dead zone
// before the run starts) and then released as dynamic: the zone must not hear it leave, because
// it has not left — Box2D takes the contact over from the kinematic pass a step or two later.
TEST_F(PhysicsScene, ABodyReleasedFromKinematicToDynamicInsideATriggerNeverSeemsToLeave) {
    GameObject& zone = Box("zone", {0.0f, 0.0f}, {10.0f, 10.0f}, true);
    zone.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    GameObject& body = Box("body", {0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D& rigidbody = body.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    Step(3);
    ASSERT_EQ(LogOf(zone), (Journal{"enter:body"}));

    for (int release = 0; release < 3; ++release) {
        rigidbody.SetKinematic(false);
        rigidbody.SetGravityScale(0.0f);
        Step(6);
        rigidbody.SetKinematic(true);
        Step(6);
    }
    EXPECT_EQ(LogOf(zone), (Journal{"enter:body"})) << "switching back and forth inside the zone";

    // Released and moving out, it is heard leaving once.
    rigidbody.SetKinematic(false);
    rigidbody.SetVelocity({0.0f, -40.0f});
    Step(20);
    EXPECT_EQ(LogOf(zone), (Journal{"enter:body", "exit:body"}));
}

} // namespace
} // namespace eng::test
