/*
 * Moves platforms, walkers, items and trigger areas through frames of 0.02 s and checks where they
 * end up, which way they head and what they ask of the run. Tests take objects from the base
 * fixture's pools, place trigger areas or add components as needed, then advance the world and
 * read positions back. Components join the physics steps only once started, so order matters:
 * several tests run a frame before they measure. FakeRun holds the count of platform requests that
 * the spawn check raises.
 */
#include "WorldFixture.h"

#include "game/world/SpawnChecking.h"
#include "game/world/StickToPlatform.h"

namespace Torvik::Aeloria::test {
namespace {

/// The world objects in a physics world: corner and spawn-check areas as the gameplay scene
/// makes them (kinematic triggers on the camera-zone layer).
class WorldPhysicsTest : public WorldFixture {
protected:
    // The tag doubles as the object's name. `area` is filled in by the lambda and dereferenced
    // straight after, which relies on Build having run it before returning.
    eng::GameObject& MakeArea(const std::string& tag, eng::Vec2 position, eng::Vec2 size) {
        eng::GameObject* area = nullptr;
        world.Build([&] {
            area = &world.CreateObject(tag);
            area->SetTag(tag);
            area->SetLayer(GameLayers::kCameraZone);
            area->GetTransform().SetPosition(position);
            area->AddComponent<eng::Rigidbody2D>(eng::RigidbodyType2D::Kinematic);
            area->AddComponent<eng::BoxCollider2D>(size).SetTrigger(true);
        });
        return *area;
    }
    /// The two screen-edge areas of a 9-unit-wide view.
    void MakeCorners() {
        // Both areas are 1 wide and centred at 5 units from the middle, so they span 4.5 to 5.5
        // and begin where the 9-unit view ends. Their height of 20 covers y from -10 to 10.
        MakeArea(std::string(ToString(GameTag::LeftCorner)), {-5.0f, 0.0f}, {1.0f, 20.0f});
        MakeArea(std::string(ToString(GameTag::RightCorner)), {5.0f, 0.0f}, {1.0f, 20.0f});
    }
    Platform& SpawnPlatform(eng::Vec2 at) {
        eng::GameObject* object = pools->Spawn(Cistern::PoolerTarget::NONE, "p-big", at);
        // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void.
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<Platform>();
    }
    void Run(double seconds) {
        // The small tolerance keeps rounding in the summed `t` from adding a frame. Run(0.04)
        // gives exactly two frames, at t = 0 and t = 0.02, and Run(0.5) gives 25.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.02) {
            world.RunFrame(0.02);
        }
    }
    static float X(const eng::Component& component) { return component.GetTransform().Position().x; }
};

TEST_F(WorldPhysicsTest, AMovingPlatformRunsOnItsBodyAndTurnsAtEachCornerArea) {
    MakeCorners();
    Platform& platform = SpawnPlatform({0.0f, 0.0f});
    HozMovingController& mover = *platform.hozMovingCtr;
    mover.moveSpeed = 3.0f;
    mover.SetCanMove(true);
    const eng::Rigidbody2D& body = *platform.Owner().GetComponent<eng::Rigidbody2D>();
    world.RunFrame(0.02); // components take part in physics steps once started

    float minX = 0.0f;
    float maxX = 0.0f;
    int turns = 0;
    bool headingLeft = mover.CanMoveLeft();
    // At 3 units per second the run covers 30 units. The centre travels 7 units between turns,
    // from -3.5 to 3.5, after a first stretch of 3.5. Turns therefore fall near 1.2, 3.5, 5.8 and
    // 8.2 s, and asking for three leaves a margin.
    for (int frame = 0; frame < 500; ++frame) { // 10 s: more than three crossings
        world.RunFrame(0.02);
        minX = std::min(minX, X(platform));
        maxX = std::max(maxX, X(platform));
        // Adds one whenever the heading differs from that of the previous frame.
        turns += mover.CanMoveLeft() != headingLeft;
        headingLeft = mover.CanMoveLeft();
        // Checked on every frame, including those of a turn: the direction flips at once, with no
        // slowing down or pause.
        ASSERT_NEAR(std::abs(body.Velocity().x), 3.0f, 1e-4f);
        ASSERT_FLOAT_EQ(body.Velocity().y, 0.0f);
    }
    EXPECT_GE(turns, 3);
    // The slab (2 wide) turns as its edge enters an area whose inner edge is at ±4.5.
    EXPECT_NEAR(minX, -3.5f, 0.15f);
    // A step moves the platform 3 * 0.02 = 0.06 units, so the tolerance allows the overlap to be
    // noticed up to two steps late.
    EXPECT_NEAR(maxX, 3.5f, 0.15f);
    EXPECT_FLOAT_EQ(platform.Owner().GetTransform().Position().y, 0.0f);
}

TEST_F(WorldPhysicsTest, AStillMoverInsideACornerAreaKeepsItsHeadingAndItsPlace) {
    MakeCorners();
    Platform& platform = SpawnPlatform({0.0f, 1.0f});
    const HozMovingController& mover = *platform.hozMovingCtr;
    // The test does not choose the heading, so it reads it and picks the matching side. For a left
    // heading the platform goes to x = -4, where its slab spans -5 to -3 and reaches into the left
    // area, which spans -5.5 to -4.5.
    const bool rolledLeft = mover.CanMoveLeft();
    // Into the area that would turn it, were it moving.
    const float x = rolledLeft ? -4.0f : 4.0f;
    platform.GetTransform().SetPosition({x, 1.0f});
    Run(0.5);
    EXPECT_EQ(mover.CanMoveLeft(), rolledLeft);
    EXPECT_EQ(mover.CanMoveRight(), !rolledLeft);
    EXPECT_FLOAT_EQ(X(platform), x);
}

TEST_F(WorldPhysicsTest, AMovingPlatformHandedOutAgainAsAStillOneStaysPut) {
    Platform& platform = SpawnPlatform({0.0f, 0.0f});
    platform.hozMovingCtr->SetCanMove(true);
    Run(0.2);
    // Switching the object off frees it for its pool, so the next spawn can hand it out again.
    platform.Owner().SetActive(false);
    Platform& again = SpawnPlatform({1.0f, 2.0f});
    // The pool holds two big platforms. The rest proves something only if this is the one that had
    // been moving, so a different object ends the test.
    ASSERT_EQ(&again, &platform);
    // The test does not clear the flag itself; being handed out again has to do that.
    ASSERT_FALSE(again.hozMovingCtr->CanMove());
    Run(0.5);
    EXPECT_EQ(again.Owner().GetTransform().Position(), (eng::Vec2{1.0f, 2.0f}));
}

TEST_F(WorldPhysicsTest, AWalkerTurnsAtTheEndsOfItsPlatformInsteadOfWalkingOffIt) {
    MakeCorners();
    Platform& platform = SpawnPlatform({1.0f, 1.0f});
    eng::GameObject* walker = pools->Spawn(Cistern::PoolerTarget::NONE, "p-walker", {1.0f, 1.5f});
    ASSERT_NE(walker, nullptr);
    // Passing true keeps the world position. The walker already stands at the spawn point's place,
    // 0.5 above the platform's origin.
    walker->GetTransform().SetParent(&platform.spawnPoint->GetTransform(), true);
    HozMovingController& mover = *walker->GetComponent<HozMovingController>();
    mover.moveSpeed = 3.0f;
    // Taken once, because this platform is never told to move. Its slab runs from x = 0 to x = 2,
    // and the walker's centre has to stay within that span.
    const eng::Rect slab = platform.Owner().GetComponent<eng::Collider2D>()->Bounds();
    bool wentLeft = false;
    bool wentRight = false;
    // 400 frames are 8 s, or 24 units of walking at speed 3. That is twelve slab widths, plenty
    // for both directions to be seen.
    for (int i = 0; i < 400; ++i) {
        world.RunFrame(0.02);
        const float x = walker->GetTransform().Position().x;
        ASSERT_GE(x, slab.x - 1e-4f) << "step " << i;
        ASSERT_LE(x, slab.x + slab.width + 1e-4f) << "step " << i;
        wentLeft = wentLeft || mover.CurSpeed() < 0.0f;
        wentRight = wentRight || mover.CurSpeed() > 0.0f;
    }
    EXPECT_TRUE(wentLeft && wentRight) << "it walks to and fro";
}

TEST_F(WorldPhysicsTest, AnItemDropsOntoTheSlabItWasPlacedAboveAndRidesWithIt) {
    Platform& platform = SpawnPlatform({0.0f, 1.0f});
    eng::GameObject* coin = pools->Spawn(Cistern::PoolerTarget::NONE, "p-coin", {0.3f, 2.0f});
    ASSERT_NE(coin, nullptr);
    StickToPlatform* stick = nullptr;
    world.Build([&] {
        stick = &coin->AddComponent<StickToPlatform>();
        stick->platformLayer = GameLayers::Mask(GameLayers::kPlatform);
        // The coin starts at y = 2 and the slab's top is at 1.2, so a ray of 1.5 reaches it with
        // 0.7 to spare.
        stick->rayDistance = 1.5f;
        stick->offset = {0.0f, 0.25f};
        // The coin gets a collider but no rigidbody, so the collider attaches to the body of the
        // platform above it in the hierarchy. The last checks of this test depend on that.
        coin->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f}).SetTrigger(true);
    });
    coin->SetLayer(GameLayers::kItem);
    coin->GetTransform().SetParent(&platform.spawnPoint->GetTransform(), true);
    Run(0.04); // started, then the first physics step
    ASSERT_TRUE(stick->IsPlaced());
    // Slab top at 1 + 0.2; the coin rests its offset above it, still on the spawn point.
    EXPECT_NEAR(coin->GetTransform().Position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(coin->GetTransform().Position().y, 1.45f, 1e-5f);
    // `seperateWhenHitted` is not set here, so landing leaves the parent as it was.
    EXPECT_EQ(coin->GetTransform().Parent(), &platform.spawnPoint->GetTransform());

    platform.hozMovingCtr->moveSpeed = 2.0f;
    // No corner areas exist in this test, so the platform keeps one heading for the whole half
    // second. The coin must keep its 0.3 offset whichever way that is.
    platform.hozMovingCtr->SetCanMove(true);
    Run(0.5);
    EXPECT_NEAR(coin->GetTransform().Position().x - X(platform), 0.3f, 1e-4f);
    EXPECT_EQ(coin->GetComponent<eng::BoxCollider2D>()->AttachedRigidbody(),
              platform.Owner().GetComponent<eng::Rigidbody2D>());
    // Checks the collider as well as the transform: its bounds have to travel with the coin, not
    // stay where it landed.
    EXPECT_NEAR(coin->GetComponent<eng::BoxCollider2D>()->Bounds().Center().x,
                coin->GetTransform().Position().x, 1e-3f);
}

TEST_F(WorldPhysicsTest, WithNoSlabBelowAnItemKeepsLookingAndDetachesWhenToldOnceItLands) {
    eng::GameObject& item = world.CreateObject("item");
    item.GetTransform().SetPosition({2.0f, 3.0f});
    StickToPlatform* stick = nullptr;
    world.Build([&] {
        stick = &item.AddComponent<StickToPlatform>();
        stick->platformLayer = GameLayers::Mask(GameLayers::kPlatform);
        // From y = 3 the ray ends at y = 2, and nothing is there until the platform is spawned
        // further down.
        stick->rayDistance = 1.0f;
        stick->seperateWhenHitted = true;
    });
    // The parent exists so that detaching can be observed: it must be gone after landing.
    eng::GameObject& holder = world.CreateObject("holder");
    item.GetTransform().SetParent(&holder.GetTransform(), true);
    Run(0.2);
    EXPECT_FALSE(stick->IsPlaced());
    EXPECT_EQ(item.GetTransform().Position(), (eng::Vec2{2.0f, 3.0f}));

    SpawnPlatform({2.0f, 2.5f}); // slab top at 2.7
    // One frame is enough, since the item is still searching. The new slab's top is 0.3 below it,
    // well within the ray.
    world.RunFrame(0.02);
    EXPECT_TRUE(stick->IsPlaced());
    // No offset is set on this item, so it comes to rest at the height of the slab's top itself.
    EXPECT_NEAR(item.GetTransform().Position().y, 2.7f, 1e-5f);
    EXPECT_EQ(item.GetTransform().Parent(), nullptr);
}

TEST_F(WorldPhysicsTest, ABrokenPlatformLeavesThePlatformLayerUntilItComesBack) {
    Platform& platform = SpawnPlatform({0.0f, 0.0f});
    // Set by hand after spawning, because the template does not make its platforms breakable.
    platform.type = GameObjectType::Breakable;
    eng::PhysicsWorld& physics = *world.FindService<eng::PhysicsWorld>();
    // The circle overlaps the slab, which spans y from -0.2 to 0.2, but the mask admits only the
    // platform layer. A slab that has changed layer is therefore not found, even though it has not
    // moved.
    const auto probe = [&] {
        return physics.OverlapCircle({0.0f, 0.1f}, 0.3f, GameLayers::Mask(GameLayers::kPlatform));
    };
    world.RunFrame(0.02);
    ASSERT_NE(probe(), nullptr);
    platform.PlatformAction();
    world.RunFrame(0.02);
    EXPECT_EQ(probe(), nullptr);
    // The broken layer still meets the camera zone, while the player's feet pass through it.
    EXPECT_TRUE(physics.LayerCollides(GameLayers::kBroken, GameLayers::kCameraZone));
    EXPECT_FALSE(physics.LayerCollides(GameLayers::kBroken, GameLayers::kPlayerFeet));
    Run(1.5);
    EXPECT_NE(probe(), nullptr);
}

TEST_F(WorldPhysicsTest, OnlyTheNewestPlatformEnteringTheSpawnCheckAsksForTheNext) {
    // The area is 1 high and spans y from 9.5 to 10.5. The slabs reach only to 8.2 and 9.2, so
    // neither platform touches it at first.
    eng::GameObject& area = MakeArea("SpawnCheck", {0.0f, 10.0f}, {9.0f, 1.0f});
    world.Build([&] { area.AddComponent<SpawnChecking>(); });
    Platform& older = SpawnPlatform({-2.0f, 8.0f});
    Platform& newest = SpawnPlatform({2.0f, 9.0f});
    run.lastObjCanJump = newest.Owner();
    world.RunFrame(0.02);
    EXPECT_EQ(run.platformRequests, 0);

    // Now it spans 7.5 to 8.5, which meets the older slab (7.8 to 8.2) but not the newest, whose
    // underside is at 8.8. An entry by the older one must not raise a request.
    area.GetTransform().SetPosition({0.0f, 8.0f}); // the view climbs past the older one
    world.RunFrame(0.02);
    EXPECT_EQ(run.platformRequests, 0);
    // Spanning 8.5 to 9.5, the area now meets the newest slab and has left the older one behind.
    area.GetTransform().SetPosition({0.0f, 9.0f});
    world.RunFrame(0.02);
    EXPECT_EQ(run.platformRequests, 1);
    // The overlap lasts for ten more frames, so a request raised per frame instead of per entry
    // would show up here.
    Run(0.2);
    EXPECT_EQ(run.platformRequests, 1) << "once per entry";
    (void)older;
}

} // namespace
} // namespace Torvik::Aeloria::test
