/*
 * Throws a pair of feet with a one-way collider at a slab and checks that they collide only when
 * they come down from wholly above its top. The parameterised suite runs one throw per test with
 * gravity off, then reads the contact logs, the final height and the vertical speed. The last test
 * turns gravity on, so a single flight passes up through the slab and lands on it.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <algorithm>

namespace eng::test {
namespace {

/// Feet with a one-way collider on a dynamic body, thrown at a slab 0.3 units thick whose top is
/// at y = 0.15.
struct Throw {
    const char* name;
    // The feet reach 0.05 above and below this centre, so a start at y = 0.1 puts their bottom at
    // 0.05, already below the slab's top at 0.15.
    Vec2 start;    ///< of the feet's centre; the feet are 0.6 × 0.1
    Vec2 velocity; ///< units per second
    bool lands;
};

class OneWayCollider : public PhysicsScene, public ::testing::WithParamInterface<Throw> {};

TEST_P(OneWayCollider, StopsOnlyWhatItComesDownOntoWhollyFromAbove) {
    GameObject& slab = Box("slab", {0.0f, 0.0f}, {2.0f, 0.3f});
    AddBody(slab, RigidbodyType2D::Kinematic);
    GameObject& feet = Box("feet", GetParam().start, {0.6f, 0.1f});
    feet.GetComponent<Collider2D>()->SetOneWay(true);
    // No gravity scale is passed, so the body floats and keeps its thrown speed unless a contact
    // changes it; the check for an unchanged speed relies on this.
    Rigidbody2D& body = AddBody(feet, RigidbodyType2D::Dynamic, GetParam().velocity);

    Step(60);
    if (GetParam().lands) {
        EXPECT_EQ(LogOf(feet), Journal{"hit:slab"});
        // The slab's top at 0.15 plus half the feet's height, 0.05, gives 0.2.
        EXPECT_NEAR(feet.GetTransform().Position().y, 0.2f, 0.02f) << "standing on the top";
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-3f);
    } else {
        EXPECT_TRUE(LogOf(feet).empty());
        EXPECT_TRUE(LogOf(slab).empty());
        EXPECT_FLOAT_EQ(body.Velocity().y, GetParam().velocity.y) << "nothing held it back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Throws, OneWayCollider,
    ::testing::Values(Throw{"FallingOntoTheTop", {0.0f, 1.0f}, {0.0f, -4.0f}, true},
                      Throw{"FallingFastOntoTheTop", {0.0f, 3.0f}, {0.0f, -20.0f}, true},
                      Throw{"RisingFromBelow", {0.0f, -1.0f}, {0.0f, 4.0f}, false},
                      Throw{"RisingFastFromBelow", {0.0f, -3.0f}, {0.0f, 16.0f}, false},
                      Throw{"FallingFromInside", {0.0f, 0.1f}, {0.0f, -3.0f}, false},
                      Throw{"MeetingTheSideAtItsHeight", {-2.0f, 0.0f}, {6.0f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

using OneWayRoundTrip = PhysicsScene;

TEST_F(OneWayRoundTrip, RisesThroughThenLandsOnTheWayDown) {
    Box("slab", {0.0f, 0.0f}, {2.0f, 0.3f});
    GameObject& feet = Box("feet", {0.0f, -1.0f}, {0.6f, 0.1f});
    feet.GetComponent<Collider2D>()->SetOneWay(true);
    AddBody(feet, RigidbodyType2D::Dynamic, {0.0f, 8.0f}, 1.0f);

    // Starts at the feet's own starting height, so the maximum is right from the first step.
    float highest = -1.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        highest = std::max(highest, feet.GetTransform().Position().y);
    }
    EXPECT_GT(highest, 2.0f) << "the slab did not hold the climb back";
    EXPECT_EQ(LogOf(feet), Journal{"hit:slab"}) << "the landing, once";
    EXPECT_NEAR(feet.GetTransform().Position().y, 0.2f, 0.02f);
}

} // namespace
} // namespace eng::test
