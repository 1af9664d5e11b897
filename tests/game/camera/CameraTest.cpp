/*
 * Exercises three camera behaviours: a follower that climbs after its target, a shake that must
 * leave no lasting offset, and a pin that holds an object still under a moving parent. The
 * follower is mostly stepped directly with a chosen time, while the others run through whole world
 * frames, the first of them with zero length so that components start before anything is measured.
 */
#include "engine/core/World.h"
#include "game/camera/CamShake.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/UnFollowCam.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

struct CameraFixture : ::testing::Test {
    eng::World world;
    eng::GameObject& rig = world.CreateObject("rig");
    eng::GameObject& player = world.CreateObject("player");
    CameraFollow& follow = rig.AddComponent<CameraFollow>();

    CameraFixture() {
        follow.target = player;
        follow.offset = {0.0f, 0.0f};
        follow.smoothFactor = 10.0f;
    }
};

TEST_F(CameraFixture, CatchesUpByTheSmoothFactorAndJumpsWhenTheStepIsLong) {
    player.GetTransform().SetPosition({0.0f, 10.0f});
    // The share covered is smoothFactor * time, here 10 * 0.02 = 0.2, so the camera goes from 0 to
    // 2; the next call would give 10 * 0.2 = 2 and is cut to 1.
    follow.Follow(0.02f);
    EXPECT_FLOAT_EQ(rig.GetTransform().Position().y, 2.0f) << "20 % of the remaining distance";
    follow.Follow(0.2f);
    EXPECT_FLOAT_EQ(rig.GetTransform().Position().y, 10.0f) << "t is limited to 1";
}

TEST_F(CameraFixture, NeverGoesDownOrBelowZero) {
    rig.GetTransform().SetPosition({0.0f, 5.0f});
    player.GetTransform().SetPosition({3.0f, 4.0f});
    // A step of 0.2 s would arrive at once, and the player is also 3 units to the side, so an
    // unchanged x shows that the whole move is skipped and not just its downward part.
    follow.Follow(0.2f);
    EXPECT_EQ(rig.GetTransform().Position(), (eng::Vec2{0.0f, 5.0f})) << "player below the camera";

    follow.offset = {-3.0f, 0.0f};
    player.GetTransform().SetPosition({0.0f, 8.0f});
    // The desired x is 0 - 3 = -3, which becomes 0, while the climb to 8 goes ahead.
    follow.Follow(0.2f);
    EXPECT_EQ(rig.GetTransform().Position(), (eng::Vec2{0.0f, 8.0f})) << "a desired x below 0 gives 0";
    EXPECT_EQ(CameraFollow::Ins(), &follow);
}

TEST_F(CameraFixture, FollowsInThePhysicsStep) {
    player.GetTransform().SetPosition({0.0f, 1.0f});
    world.RunFrame(0.0); // Start
    world.RunFrame(0.02);
    EXPECT_NEAR(rig.GetTransform().Position().y, 0.2f, 1e-5f);
}

TEST(CamShake, ADeathShakeLastsItsDurationThenRestsExactlyWhereItWas) {
    eng::World world;
    eng::GameObject& camera = world.CreateObject("camera");
    camera.GetTransform().SetLocalPosition({1.0f, 2.0f});
    CamShake& shake = camera.AddComponent<CamShake>();
    shake.shakeDuration = 0.5f;
    world.RunFrame(0.0);

    shake.ShakeTrigger(true);
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        world.RunFrame(0.1);
        const eng::Vec2 offset = camera.GetTransform().LocalPosition() - eng::Vec2{1.0f, 2.0f};
        // The shake is measured from the resting position, and its length may not exceed
        // shakeAmount.
        EXPECT_LE(offset.Length(), shake.shakeAmount + 1e-5f);
        moved |= offset.Length() > 0.0f;
    }
    EXPECT_TRUE(moved);
    // 0.1 s steps leave a float residue of the 0.5 s, so allow one more shaking frame.
    world.RunFrame(0.1);
    world.RunFrame(0.1);
    EXPECT_FALSE(shake.IsShaking());
    // An exact comparison, because a rest position rebuilt by subtracting offsets could drift a
    // little with every shake.
    EXPECT_EQ(camera.GetTransform().LocalPosition(), (eng::Vec2{1.0f, 2.0f}));

    shake.ShakeTrigger(true); // the duration has run out: it ends at the next frame
    world.RunFrame(0.1);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(camera.GetTransform().LocalPosition(), (eng::Vec2{1.0f, 2.0f}));
}

TEST(UnFollowCam, StaysWhereItStartedWhenItsParentMoves) {
    eng::World world;
    eng::GameObject& rig = world.CreateObject("rig");
    eng::GameObject& pinned = world.CreateObject("pinned");
    pinned.GetTransform().SetParent(&rig.GetTransform());
    pinned.GetTransform().SetPosition({0.0f, -3.0f});
    pinned.AddComponent<UnFollowCam>();
    world.RunFrame(0.0);
    // The move carries the child along to a world height of 17; the next frame has to bring it
    // back to -3.
    rig.GetTransform().SetPosition({0.0f, 20.0f});
    world.RunFrame(0.016);
    EXPECT_EQ(pinned.GetTransform().Position(), (eng::Vec2{0.0f, -3.0f}));
}

} // namespace
} // namespace Torvik::Aeloria
