#include "game/autopilot/AutopilotBrain.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

AutopilotView FallingView(eng::Vec2 feet, float vy) {
    AutopilotView view;
    view.feet = feet;
    view.velocity = {0.0f, vy};
    view.gravity = 19.62f;
    view.bounceHeight = 3.08f;
    view.moveSpeed = 7.0f;
    view.limitX = 3.5f;
    return view;
}

// Coming down a few tenths above a platform it is over, the autopilot must keep to it and not
// steer off toward the platform it bounced from (it fell past the edge of a platform it had cleared).
TEST(AutopilotBrainTest, FallingJustAbovePlatformStaysOverIt) {
    AutopilotView view = FallingView({1.05f, 56.84f}, -3.9f);
    view.platforms = {{-1.23f, 1.37f, 56.59f}, {1.93f, 3.53f, 54.28f}};
    const float aim = AutopilotBrain::Aim(view);
    EXPECT_GT(aim, -1.23f);
    EXPECT_LT(aim, 1.37f);
    EXPECT_NE(AutopilotBrain::Decide(view), Steer::Right);
}

// Rising, a platform the bounce cannot clear is not a target: it aims for the one below it.
TEST(AutopilotBrainTest, RisingIgnoresPlatformAboveThePeak) {
    AutopilotView view = FallingView({0.0f, 50.0f}, 11.0f);
    view.platforms = {{2.0f, 3.0f, 53.5f}, {-3.0f, -2.0f, 52.0f}};
    EXPECT_LT(AutopilotBrain::Aim(view), -2.0f);
    EXPECT_EQ(AutopilotBrain::Decide(view), Steer::Left);
}

} // namespace
} // namespace Torvik::Aeloria
