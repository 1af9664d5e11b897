/*
 * Checks the easing curves at and beyond their ends, then takes one tween through starting,
 * advancing, finishing and stopping, comparing its value after each step.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Tween, EveryEaseStartsAndEndsOnItsValuesAndOnlyOutBackOvershoots) {
    for (const Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(EaseValue(ease, -3.0f), 0.0f) << "held to the tween's time";
        EXPECT_NEAR(EaseValue(ease, 7.0f), 1.0f, 1e-6f);
    }
    // The curve gives 1 - (1 - 0.5)^2 = 0.75: fast at first, slow at the end.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
}

TEST(Tween, RunsItsTimeThenRestsAtItsEnd) {
    Tween tween;
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_FLOAT_EQ(tween.Value(), 0.0f);

    tween.Start(-1.0f, 0.0f, 0.2f, Ease::Linear);
    EXPECT_FLOAT_EQ(tween.Value(), -1.0f);
    tween.Advance(0.1f);
    EXPECT_TRUE(tween.IsRunning());
    EXPECT_FLOAT_EQ(tween.Value(), -0.5f);
    EXPECT_FLOAT_EQ(tween.Progress(), 0.5f);
    // 0.1 + 0.5 s is far beyond the 0.2 s duration; the value rests at the end, 0.0, and does not
    // run on.
    tween.Advance(0.5f);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_FLOAT_EQ(tween.Value(), 0.0f);

    // A zero duration is valid input and must not lead to a division by zero.
    tween.Start(2.0f, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(tween.Value(), 4.0f) << "no time: at its end at once";
    tween.Start(2.0f, 4.0f, 1.0f);
    tween.Stop(3.0f);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_FLOAT_EQ(tween.Value(), 3.0f);
}

} // namespace
} // namespace eng
