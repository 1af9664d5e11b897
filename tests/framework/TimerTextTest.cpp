/*
 * Pins down a text timer that counts in steps of a second, and the text helpers next to it. The
 * fixture puts the label and the timer on one object, sets the timer to count down and counts its
 * events. Tests set a time, start the timer and advance the world by frames of 0.1 s, then compare
 * value, text and event counts.
 */
#include "framework/TimerText.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "framework/CExtension.h"

#include <gtest/gtest.h>

namespace Torvik {
namespace {

class TimerTextTest : public ::testing::Test {
protected:
    TimerTextTest() {
        eng::GameObject& object = world.CreateObject("Countdown");
        text = &object.AddComponent<eng::UIText>();
        timer = &object.AddComponent<TimerText>();
        timer->countUp = false;
        timer->OnCounting.AddListener([this] { ++counted; });
        timer->OnCountDownComplete.AddListener([this] { ++completed; });
        // A frame of zero length gives the new components their first frame without any game time
        // passing.
        world.RunFrame(0.0);
    }
    /// Steps whole frames of 0.1 s of game time.
    void Advance(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 2.0 s gives 20.5, cut to
        // 20 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            world.RunFrame(0.1);
        }
    }

    eng::World world;
    eng::UIText* text = nullptr;
    TimerText* timer = nullptr;
    int counted = 0;
    int completed = 0;
};

TEST_F(TimerTextTest, ANegativeTimeShowsZero) {
    timer->SetTime(-5.0f);
    EXPECT_EQ(timer->timeValue, 0.0f);
    EXPECT_EQ(text->text, "00:00");
}

TEST_F(TimerTextTest, ACountdownFromThreeStepsThreeTimesAndCompletesOnceASecondAfterZero) {
    timer->SetTime(3.0f);
    timer->Run();
    // This comes to 31 frames, one past the third second, so rounding in the summed steps can't
    // hold back the third count.
    Advance(3.05);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(completed, 0);
    // Zero itself is shown for a full second: the completion event belongs to the fourth second,
    // which raises no counting event.
    Advance(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(timer->isRunning);
    Advance(5.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(counted, 3);
}

TEST_F(TimerTextTest, AValueWithAFractionNeverStops) {
    timer->SetTime(2.5f);
    timer->Run();
    // Whole-second steps take 2.5 through 0.5 to -0.5, so the value passes zero without ever being
    // equal to it.
    Advance(10.0);
    EXPECT_TRUE(timer->isRunning);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(timer->timeValue, 0.0f);
}

TEST_F(TimerTextTest, ResumeWhileRunningCountsTwiceASecond) {
    timer->SetTime(100.0f);
    timer->Run();
    timer->Run(); // ignored: already running
    Advance(2.05);
    EXPECT_EQ(timer->timeValue, 98.0f);
    timer->Resume();
    Advance(2.0);
    // Two seconds at two counts each take 4 from 98.
    EXPECT_EQ(timer->timeValue, 94.0f);
}

TEST_F(TimerTextTest, FormatsFollowTheSwitchesAndTheColourTheNotice) {
    timer->timeOutNotice = 5;
    timer->normal = eng::Color::White();
    timer->timeOut = eng::Color{1.0f, 0.0f, 0.0f, 1.0f};
    // 3725 s is 1 h 2 min 5 s. Without the hour the text keeps only the 02:05 and doesn't turn the
    // hour into 60 more minutes.
    timer->SetTime(3725.0f);
    EXPECT_EQ(text->text, "02:05");
    EXPECT_EQ(text->color.g, 1.0f);
    timer->showHour = true;
    // The same time is set again after each switch so that the text is built anew.
    timer->SetTime(3725.0f);
    EXPECT_EQ(text->text, "01:02:05");
    timer->showSecond = false;
    timer->SetTime(3725.0f);
    EXPECT_EQ(text->text, "01:02");
    // The notice is inclusive: 5 s left with a notice of 5 already changes the colour. White has
    // green 1 and the time-out colour has green 0, so one channel tells them apart.
    timer->SetTime(5.0f);
    EXPECT_EQ(text->color.g, 0.0f) << "at the notice the time-out colour shows";
}

TEST(CExtensionTest, TextHelpers) {
    eng::World world;
    eng::UIText& text = world.CreateObject("Label").AddComponent<eng::UIText>();
    CExtension::SetTimeText(&text, "T ", 65);
    EXPECT_EQ(text.text, "T 01:05");
    CExtension::SetText(static_cast<eng::GameObject*>(nullptr), "ignored");
    CExtension::SetText(&text.Owner(), "set");
    EXPECT_EQ(text.text, "set");

    // The second argument is a minimum width: shorter numbers get leading zeros, longer ones keep
    // all their digits.
    EXPECT_EQ(CExtension::Padded(5, 3), "005");
    EXPECT_EQ(CExtension::Padded(12345, 3), "12345");
    EXPECT_EQ(CExtension::Padded(420, 8), "00000420");
    EXPECT_EQ(CExtension::Grouped(1250), "1,250");
    EXPECT_EQ(CExtension::Grouped(999), "999");
    EXPECT_EQ(CExtension::Grouped(1234567), "1,234,567");
}

} // namespace
} // namespace Torvik
