/*
 * Runs a blinking scale loop for 3 s of frames and checks that it stays pending, leaves the scale
 * at one, and goes away once its routine is stopped.
 */
#include "engine/core/World.h"
#include "framework/TweenUltis.h"

#include <gtest/gtest.h>

namespace Torvik {
namespace {

struct Owner : eng::Component {};

TEST(TweenUltis, TheBlinkLoopRunsUntilStoppedAndChangesNothing) {
    eng::World world;
    eng::GameObject& object = world.CreateObject();
    Owner& owner = object.AddComponent<Owner>();
    const eng::RoutineId id =
        owner.StartRoutine(TweenUltis::ScaleBlinkLoop(object.GetTransform(), 1.0f, 1.2f, 0.2f, 0.1f));
    for (int i = 0; i < 30; ++i) {
        world.RunFrame(0.1);
    }
    EXPECT_EQ(world.PendingTaskCount(), 1u);
    EXPECT_EQ(object.GetTransform().LocalScale(), eng::Vec2::One());
    // The pending count is read after one more frame, which gives the world time to drop the
    // stopped routine.
    owner.StopRoutine(id);
    world.RunFrame(0.1);
    EXPECT_EQ(world.PendingTaskCount(), 0u);
}

} // namespace
} // namespace Torvik
