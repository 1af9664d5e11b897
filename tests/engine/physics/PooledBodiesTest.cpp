#include "tests/engine/physics/PhysicsTestScene.h"

#include <vector>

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

// Box2D walks every body it holds at every step, switched on or not, so an object put away must
// leave none behind: a pool of thousands would otherwise cost as much as thousands in play.
TEST_F(PooledBodies, ObjectsPutAwayLeaveNoBodyInBox2D) {
    const int before = physics.BodyCount();
    std::vector<GameObject*> pooled;
    for (int i = 0; i < 20; ++i) {
        GameObject& object = Box("pooled", {0, static_cast<float>(i)});
        AddBody(object, RigidbodyType2D::Kinematic);
        object.SetActive(false);
        pooled.push_back(&object);
    }
    EXPECT_EQ(physics.BodyCount(), before);
    pooled[3]->SetActive(true);
    Step();
    EXPECT_EQ(physics.BodyCount(), before + 1);
    EXPECT_EQ(pooled[3]->GetComponent<Collider2D>()->AttachedRigidbody(),
              pooled[3]->GetComponent<Rigidbody2D>());
    pooled[3]->SetActive(false);
    EXPECT_EQ(physics.BodyCount(), before);
}

// Put away and brought back, a body goes on as it went; an impulse given meanwhile counts.
TEST_F(PooledBodies, ABodyPutAwayKeepsItsSpeed) {
    GameObject& ball = Box("ball", {0, 0}, {0.5f, 0.5f});
    Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {2, 0});
    Step(5);
    ball.SetActive(false);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    body.AddImpulse({0, 1});
    ball.SetActive(true);
    const float x = ball.GetTransform().Position().x;
    Step(50);
    EXPECT_NEAR(ball.GetTransform().Position().x - x, 2.0f, 0.01f) << "a second at 2 units a second";
    EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-5f) << "an impulse of 1 on 1 kg while it was away";
}

// Switched off on an object still in play, a body stays in Box2D, out of play with its collider,
// and comes back where it was; only an object put away gives its body up.
TEST_F(PooledBodies, ABodySwitchedOffOnAnObjectInPlayKeepsItsColliderOutOfPlay) {
    GameObject& crate = Box("crate", {0, 0});
    Rigidbody2D& body = AddBody(crate, RigidbodyType2D::Dynamic, {}, 1.0f);
    Step(10);
    const int bodies = physics.BodyCount();
    body.SetEnabled(false);
    const Vec2 at = crate.GetTransform().Position();
    Step(30);
    EXPECT_EQ(physics.BodyCount(), bodies);
    EXPECT_EQ(crate.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
    EXPECT_EQ(crate.GetTransform().Position().y, at.y);
    EXPECT_EQ(physics.OverlapCircle(at, 0.1f), nullptr) << "its collider is out of play with it";
    body.SetEnabled(true);
    Step(10);
    EXPECT_LT(crate.GetTransform().Position().y, at.y) << "it falls again";
}

} // namespace
} // namespace eng::test
