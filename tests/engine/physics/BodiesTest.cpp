/*
 * Checks how rigid bodies, colliders and transforms keep in step: physics moves the transform,
 * moving the transform by code moves the body, and colliders follow the nearest body above them.
 * Most tests use the PhysicsScene fixture and its helpers; those that loop over cases, or need a
 * world set up differently, build their own so that no state carries over. Expected distances
 * follow from the fixed step of 0.02 s, so fifty steps make one second.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <box2d/b2_world.h>

namespace eng::test {
namespace {

using Bodies = PhysicsScene;

TEST_F(Bodies, ChildCollidersRideTheNearestBodyAboveWithTheirOffset) {
    Box("ground", {0, 0}, {10, 1});
    GameObject* feet = nullptr;
    GameObject* player = nullptr;
    world.Build([&] {
        player = &world.CreateObject("player");
        player->GetTransform().SetPosition({0, 5});
        feet = &Box("feet", {0, 4}, {1, 0.2f});
        // Parenting keeps the world position, so the feet end up 1 below the player. That offset
        // is why the player comes to rest at 1.6 when the feet rest at 0.6.
        feet->GetTransform().SetParent(&player->GetTransform());
        // The body comes after the collider: the collider moves onto it when it wakes.
        AddBody(*player, RigidbodyType2D::Dynamic, {}, 1.0f);
    });
    EXPECT_EQ(feet->GetComponent<Collider2D>()->AttachedRigidbody(), player->GetComponent<Rigidbody2D>());

    Step(100);
    EXPECT_EQ(LogOf(*feet), Journal{"hit:ground"}) << "the collider's own object hears its contacts";
    EXPECT_NEAR(player->GetTransform().Position().y, 1.6f, 0.02f) << "feet 1 below, 0.1 thick, on y 0.5";
    EXPECT_NEAR(feet->GetTransform().Position().y, 0.6f, 0.02f);
}

TEST_F(Bodies, MovingTheTransformByCodeTeleportsTheBody) {
    GameObject& ball = Box("ball", {0, 0});
    Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {1, 0});
    Step();
    ball.GetTransform().SetPosition({10, 10});
    // The new position can be read from the body at once, before any step has run.
    EXPECT_EQ(body.Position(), Vec2(10, 10));
    Step();
    // One step of 0.02 s at speed 1 adds 0.02 to the 10 set by code.
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.02f, 1e-4f) << "moves on from there, keeping its speed";
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f, 1e-4f);
}

TEST(BodyRotation, StaysFixedUnlessToldOtherwise) {
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed rotation" : "free rotation");
        World world;
        world.AddService<PhysicsWorld>();
        GameObject& ledge = world.CreateObject("ledge");
        ledge.AddComponent<BoxCollider2D>(Vec2{1, 1});
        GameObject& crate = world.CreateObject("crate");
        // The crate spans x 0.3 to 1.3 while the ledge ends at 0.5, so its centre lies beyond the
        // edge and it tips unless its rotation is fixed.
        crate.GetTransform().SetPosition({0.8f, 2});
        crate.AddComponent<BoxCollider2D>(Vec2{1, 1});
        crate.AddComponent<Rigidbody2D>().SetFixedRotation(fixed);
        for (int i = 0; i < 60; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
        const float rotation = crate.GetTransform().Rotation();
        // The exact comparison is meant: a fixed body must not have turned at all, and a free one
        // must have turned by some amount.
        EXPECT_EQ(rotation == 0.0f, fixed) << "tipping over the ledge's edge: " << rotation;
    }
}

TEST_F(Bodies, AKinematicPlatformCarriesWhatHangsBelowIt) {
    GameObject& platform = Box("platform", {0, 0}, {3, 0.5f});
    AddBody(platform, RigidbodyType2D::Kinematic, {2, 0});
    // The coin has no body, so its collider joins the platform's. The walker below has its own
    // kinematic body and must add its parent's motion to its own velocity.
    GameObject& coin = Box("coin", {0, 1}, {0.5f, 0.5f}, true);
    coin.GetTransform().SetParent(&platform.GetTransform());
    GameObject& walker = Box("walker", {0, 1}, {0.5f, 0.5f}, true);
    walker.GetTransform().SetParent(&platform.GetTransform());
    AddBody(walker, RigidbodyType2D::Kinematic, {1, 0});

    // In one second the platform covers 2 and the walker 1 + 2 = 3.
    Step(50);
    EXPECT_NEAR(platform.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(coin.GetComponent<Collider2D>()->Bounds().Center().x, 2.0f, 1e-3f);
    EXPECT_EQ(coin.GetComponent<Collider2D>()->AttachedRigidbody(), platform.GetComponent<Rigidbody2D>());
    EXPECT_NEAR(walker.GetTransform().Position().x, 3.0f, 1e-3f) << "its own speed plus the platform's";
    EXPECT_NEAR(walker.GetComponent<Collider2D>()->Bounds().Center().x, 3.0f, 1e-3f);
}

TEST(LayerMatrix, DecidesWhoLands) {
    struct Case {
        const char* name;
        bool matrixAllows;
        int groundLayerLater; // -1: keep layer 2
        bool lands;
    };
    const Case cases[] = {
        {"layers collide", true, -1, true},
        {"matrix forbids", false, -1, false},
        {"ground moved to a forbidden layer", true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        PhysicsWorld& physics = world.AddService<PhysicsWorld>();
        // Forbidden in every case, but it matters only in the last, where the ground moves to
        // layer 3.
        physics.SetLayerCollision(1, 3, false);
        physics.SetLayerCollision(1, 2, c.matrixAllows);
        // Set as (1, 2) and asked as (2, 1): the order of the layers makes no difference.
        EXPECT_EQ(physics.LayerCollides(2, 1), c.matrixAllows);
        GameObject& ground = world.CreateObject("ground");
        ground.SetLayer(2);
        ground.AddComponent<BoxCollider2D>(Vec2{10, 1});
        GameObject& ball = world.CreateObject("ball");
        ball.SetLayer(1);
        ball.GetTransform().SetPosition({0, 3});
        ball.AddComponent<BoxCollider2D>();
        ball.AddComponent<Rigidbody2D>();
        // Runs a step before the layer changes, so that the change has to reach a collider already
        // in the simulation and not just one being created.
        world.RunFrame(Time::kFixedDeltaTime);
        if (c.groundLayerLater >= 0) {
            ground.SetLayer(c.groundLayerLater);
        }
        for (int i = 0; i < 100; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
        // The ground's top is at y 0.5, so a ball that landed rests with its centre near 1, while
        // one that passed through is far below 0.9 after two seconds.
        EXPECT_EQ(ball.GetTransform().Position().y > 0.9f, c.lands);
    }
}

TEST_F(Bodies, KinematicMassAndDisabledBodies) {
    GameObject& ball = Box("ball", {0, 0});
    Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);
    body.SetMass(2.0f);
    body.AddImpulse({1, 0});
    EXPECT_NEAR(body.Velocity().x, 0.5f, 1e-5f) << "an impulse of 1 on 2 kg";

    // Stops the body first, because a kinematic body keeps moving at whatever velocity it has;
    // only gravity and forces leave it alone.
    body.SetVelocity({});
    body.SetKinematic(true);
    Step(10);
    EXPECT_EQ(ball.GetTransform().Position().y, 0.0f) << "a kinematic body hangs still";

    body.SetKinematic(false);
    // Disabled before a step runs, so the body has had no chance to fall since it became dynamic
    // again.
    body.SetEnabled(false);
    Step(10);
    EXPECT_EQ(ball.GetTransform().Position().y, 0.0f) << "a disabled body does not fall";
    body.SetEnabled(true);
    Step(10);
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

TEST_F(Bodies, DestroyingTheBodyLeavesItsCollidersStatic) {
    Box("ground", {0, 0}, {10, 1});
    GameObject& ball = Box("ball", {0, 3});
    Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);
    Step(10);
    // The ball is in mid-fall here. With its body gone nothing may carry it on, so thirty more
    // steps must leave it near this height.
    const float heightWhenDestroyed = ball.GetTransform().Position().y;
    world.DestroyComponent(body);
    Step(30);
    EXPECT_EQ(ball.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(ball.GetComponent<Collider2D>()->AttachedRigidbody(), nullptr);
    EXPECT_NEAR(ball.GetTransform().Position().y, heightWhenDestroyed, 0.05f);
    // The collider must still be part of the simulation without the body, so a query at its place
    // finds it.
    EXPECT_EQ(NameOf(physics.OverlapCircle(ball.GetTransform().Position(), 0.1f)), "ball");
}

TEST(BodiesWithoutPhysics, StayInertAndKeepTheirValues) {
    World world;
    GameObject& ball = world.CreateObject("ball");
    ball.AddComponent<BoxCollider2D>();
    Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();
    // No physics service exists here, so the component itself has to keep the value it is given.
    body.SetVelocity({1, 2});
    world.RunFrame(Time::kFixedDeltaTime);
    EXPECT_EQ(body.Velocity(), Vec2(1, 2));
    EXPECT_EQ(ball.GetTransform().Position(), Vec2());
}

} // namespace
} // namespace eng::test

namespace eng::test {

// Nobody reads Box2D's step profile in a game, so its clock stays unread until asked for.
TEST(StepProfile, ReadsZeroUnlessProfilingIsOn) {
    if (!PhysicsWorld::OwnsStepTimer()) {
        GTEST_SKIP() << "this build's Box2D keeps its own timer";
    }
    // Profiling is a setting of the class, not of one world, so a test that left it on would spoil
    // the zeros expected below.
    ASSERT_FALSE(PhysicsWorld::IsStepProfiling());
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();
    // Twenty columns by ten rows of balls, for example number 45 at (5, 2), give the step enough
    // work that a running clock would hardly read exactly zero.
    for (int i = 0; i < 200; ++i) {
        GameObject& ball = world.CreateObject("Ball");
        ball.GetTransform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20)});
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>(0.4f);
    }
    world.RunFrame(0.1);
    const b2Profile& profile = physics.StepProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.broadphase, 0.0f);
}

} // namespace eng::test
