/*
 * Checks the sideways nudge that helps a falling character toward its landing. A helper builds a
 * view with one platform below the feet, and the table varies the two horizontal positions and
 * gives the range the nudge must fall in. Positive values push right and negative ones left.
 */
#include "game/autopilot/SteeringAssist.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Torvik::Aeloria {
namespace {

/// Falling onto the one platform below, whose middle is `platformX`; the character at `feetX`.
AutopilotView FallingToward(float feetX, float platformX) {
    AutopilotView view;
    view.feet = {feetX, 10.0f};
    view.velocity = {0.0f, -4.0f};
    view.gravity = 19.62f;
    view.bounceHeight = 3.08f;
    view.moveSpeed = 7.0f;
    view.limitX = 3.5f;
    // The platform is 1.6 wide and lies 2 below the feet, so the fall at speed 4 is already
    // heading for it.
    view.platforms = {{platformX - 0.8f, platformX + 0.8f, 8.0f}};
    return view;
}

TEST(SteeringAssistTest, TheNudgeLeansTowardTheLandingNeverPastItsShareAndInWholeSteps) {
    struct Case {
        const char* what;
        float feetX;
        float platformX;
        float low;
        float high;
    };
    // The largest nudge is a fixed share of the move speed of 7 set in the view.
    const float most = 7.0f * SteeringAssist::kMaxShare;
    // The far case allows one step of slack, because cutting the full share down to whole steps
    // can leave it slightly short of the limit.
    const Case cases[] = {
        {"over the landing: no nudge", 1.0f, 1.0f, 0.0f, 0.0f},
        {"left of it: right", -0.5f, 1.0f, SteeringAssist::kStep, most},
        {"far right of it: the whole share left", 3.0f, -2.0f, -most, -most + SteeringAssist::kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float nudge = SteeringAssist::NudgeFor(FallingToward(c.feetX, c.platformX));
        EXPECT_GE(nudge, c.low);
        EXPECT_LE(nudge, c.high);
        EXPECT_EQ(nudge, std::trunc(nudge / SteeringAssist::kStep) * SteeringAssist::kStep)
            << "a whole number of steps, so it reads back from a replay exactly";
    }
    AutopilotView nowhere = FallingToward(0.0f, 0.0f);
    nowhere.platforms.clear();
    EXPECT_EQ(SteeringAssist::NudgeFor(nowhere), 0.0f) << "nothing to land on, nothing to nudge toward";
}

} // namespace
} // namespace Torvik::Aeloria
