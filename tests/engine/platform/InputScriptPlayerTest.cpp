/*
 * Plays short scripts against a small UI scene and checks which buttons were clicked, how many
 * frames that took and which failure was reported. Play parses the text and adds the player to the
 * world as a service, so a script advances only while frames are run, by RunUntilQuit or one at a
 * time. With quitAtEnd set, the end of the script asks the world to quit, which is what ends
 * RunUntilQuit; without it the world carries on. The frame counts expected here rest on 60 frames
 * to the second.
 */
#include "engine/platform/InputScriptPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

/// A tiny UI scene: a "Play" button that opens a "Confirm" button over it, played by scripts.
class InputScriptPlayerTest : public test::UIFixture {
protected:
    // Confirm is made by the first click on Play, and the lookup keeps further clicks from
    // stacking a second one. It spans y 340 to 460 and Play 900 to 1020, so neither covers the
    // other. The counters already hold their zeros here, as member initializers run before the
    // constructor body.
    InputScriptPlayerTest() : canvas(MakeCanvas()) {
        UIButton& play = MakeButton("Play", canvas.Owner(), {540, 960}, {300, 120}, playClicks);
        play.onClick.AddListener([this] {
            if (!world.FindObject("Confirm")) {
                MakeButton("Confirm", canvas.Owner(), {540, 400}, {300, 120}, confirmClicks);
            }
        });
    }

    // A text that does not parse fails the test, but an empty script is played in its place so
    // that a valid reference can still be returned. The message is read before the result is moved
    // from.
    InputScriptPlayer& Play(const std::string& text, bool quitAtEnd = true) {
        Result<InputScript> script = InputScript::Parse(text, "test.jsonl");
        EXPECT_TRUE(script) << script.Message();
        return world.AddService<InputScriptPlayer>(std::move(script).ValueOr(InputScript()), quitAtEnd);
    }

    /// Runs frames until the script is done or asks to quit; returns the frames run.
    int RunUntilQuit(int maxFrames = 600) {
        // The cap, ten seconds of frames by default, keeps a script that never quits from hanging
        // the test. Reaching it is not a failure by itself, so callers check the count or the
        // state afterwards.
        int frames = 0;
        while (!world.IsQuitRequested() && frames < maxFrames) {
            world.RunFrame(kFrame);
            ++frames;
        }
        return frames;
    }

    Canvas& canvas;
    int playClicks = 0;
    int confirmClicks = 0;
};

TEST_F(InputScriptPlayerTest, TapsNamedObjectsAndSeesWhatTheClickOpened) {
    // Confirm does not exist when the script is parsed or started, so names have to be looked up
    // when their step runs.
    InputScriptPlayer& player = Play(R"({"tap": "Play"}
{"tap": "Confirm"})");
    RunUntilQuit();
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(confirmClicks, 1) << "the tap after a click finds what the click made";
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.Failed());
    EXPECT_FALSE(input.IsPointerDown(0));
}

TEST_F(InputScriptPlayerTest, RawPointerChangesUseTopLeftPixels) {
    // Play is centred at (540, 960) with y up: the same point from the top-left corner.
    Play(R"({"pointer": "down", "x": 540, "y": 960, "id": 3}
{"pointer": "move", "x": 545, "y": 955, "id": 3}
{"pointer": "up", "x": 545, "y": 955, "id": 3}
{"pointer": "down", "x": 540, "y": 100})");
    // The 5 pixel move between down and up still leaves a click. The last line gives no id and so
    // means pointer 0, which stays down when the script ends.
    RunUntilQuit();
    EXPECT_EQ(playClicks, 1);
    EXPECT_TRUE(input.IsPointerDown(0)) << "nothing lifts a raw pointer but the script";
}

TEST_F(InputScriptPlayerTest, AMissingObjectStopsTheScriptNamingTheLine) {
    // Confirm appears only after a click on Play, so the second line cannot find it. The failure
    // counts lines from 1 and also asks the world to quit.
    InputScriptPlayer& player = Play(R"({"wait": 0.1}
{"tap": "Confirm"}
{"tap": "Play"})");
    RunUntilQuit();
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.Failure(), "test.jsonl:2: no active UI object named 'Confirm' to tap");
    EXPECT_TRUE(world.IsQuitRequested());
    EXPECT_EQ(playClicks, 0) << "nothing after the fault runs";
}

TEST_F(InputScriptPlayerTest, ATapWaitsForWhateverCoversItsObject) {
    // Made after Play and as large as the canvas, it lies over the whole button.
    GameObject& cover = MakeRect("Fader", canvas.Owner(), {540, 960}, {1080, 1920});
    cover.AddComponent<UIImage>();
    InputScriptPlayer& player = Play(R"({"tap": "Play", "timeout": 1})");
    // Thirty frames are half a second, inside the timeout of 1 s, so the tap is still waiting when
    // the cover goes.
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrame(kFrame);
    }
    EXPECT_EQ(playClicks, 0);
    cover.SetActive(false);
    RunUntilQuit();
    EXPECT_EQ(playClicks, 1);
    EXPECT_FALSE(player.Failed());
}

TEST_F(InputScriptPlayerTest, ACoverThatStaysPastTheTimeoutIsReported) {
    MakeRect("Fader", canvas.Owner(), {540, 960}, {1080, 1920}).AddComponent<UIImage>();
    InputScriptPlayer& player = Play(R"({"tap": "Play", "timeout": 0.5})");
    const int frames = RunUntilQuit();
    EXPECT_EQ(player.Failure(), "test.jsonl:1: cannot tap 'Play': it is covered by 'Fader'");
    EXPECT_EQ(frames, 31) << "half a second of frames, then the frame that gives up";
}

TEST_F(InputScriptPlayerTest, WaitsCountRealSecondsWhateverTheTimeScale) {
    // With the scale at zero, scaled time stands still, and a wait that counted it would never
    // end.
    world.SetTimeScale(0.0f);
    Play(R"({"wait": 0.5}
{"key": "Back"})");
    int firstBackFrame = -1;
    // Frames count from 0: 0 to 29 are the wait, 30 injects the key and 31 is the first to see it.
    // If the key never comes, the result stays -1 and the check fails.
    for (int frame = 0; frame < 60 && firstBackFrame < 0; ++frame) {
        world.RunFrame(kFrame);
        if (input.GetKeyDown(Key::Back)) {
            firstBackFrame = frame;
        }
    }
    EXPECT_EQ(firstBackFrame, 31) << "30 frames of waiting, the press injected, seen the frame after";
    world.RunFrame(kFrame);
    EXPECT_FALSE(input.GetKey(Key::Back)) << "a key without 'down' is pressed for one frame";
}

TEST_F(InputScriptPlayerTest, OfObjectsSharingANameTheNewestInSightIsTapped) {
    int older = 0;
    int newer = 0;
    MakeButton("Buy", canvas.Owner(), {300, 1500}, {200, 100}, older);
    MakeButton("Buy", canvas.Owner(), {800, 1500}, {200, 100}, newer);
    // The newer one lies behind a panel, as a list's page scrolled out of sight.
    GameObject& panel = MakeRect("Panel", canvas.Owner(), {800, 1500}, {300, 300});
    // The panel spans x 650 to 950 and hides the newer button, at 700 to 900, while the older one,
    // at 200 to 400, stays clear.
    panel.AddComponent<UIImage>();
    Play(R"({"tap": "Buy"}
{"waitFor": "Panel", "gone": true}
{"tap": "Buy"})");
    // Three frames carry the first tap through to its click. In the fourth the script is held at
    // the waitFor, because the panel is still active.
    for (int frame = 0; frame < 4; ++frame) {
        world.RunFrame(kFrame);
    }
    EXPECT_EQ(older, 1);
    EXPECT_EQ(newer, 0);
    // This lets the waitFor pass and also uncovers the newer button, so the same name now leads to
    // the other object.
    panel.SetActive(false);
    RunUntilQuit();
    EXPECT_EQ(older, 1);
    EXPECT_EQ(newer, 1);
}

TEST_F(InputScriptPlayerTest, AWaitForPastItsTimeoutIsReported) {
    // Nothing taps Play, so Confirm is never made. The line break at the end of the text adds no
    // step.
    InputScriptPlayer& player = Play(R"({"waitFor": "Confirm", "timeout": 0.2}
)");
    RunUntilQuit();
    EXPECT_EQ(player.Failure(), "test.jsonl:1: 'Confirm' did not show after 0.2 s");
}

TEST_F(InputScriptPlayerTest, WaitForGoneAndHeldPressesAndTilt) {
    GameObject& left = MakeRect("LeftControl", canvas.Owner(), {200, 200}, {200, 200});
    left.AddComponent<UIImage>();
    InputScriptPlayer& player = Play(R"({"press": "LeftControl"}
{"tilt": 0.4}
{"tap": "Play"}
{"waitFor": "Confirm"}
{"release": "LeftControl"}
{"waitFor": "Play", "gone": true})",
                                     false);
    // The two frames take in the press and the tilt. The held press uses pointer 1, which leaves
    // pointer 0 free for the tap that follows.
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.IsPointerDown(1)) << "the press holds a finger of its own";
    EXPECT_FLOAT_EQ(input.AccelerationX(), 0.4f);
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    EXPECT_EQ(playClicks, 1) << "a tap while the other finger holds";
    EXPECT_FALSE(input.IsPointerDown(1));
    // The last step is still waiting, since Play is in sight. Switching the object off is enough
    // to count as gone; it need not be destroyed.
    EXPECT_FALSE(player.IsFinished());
    world.FindObject("Play")->SetActive(false);
    world.RunFrame(kFrame);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(world.IsQuitRequested()) << "a window run carries on after its script";
}

TEST_F(InputScriptPlayerTest, MisusedPressesAreReported) {
    MakeRect("LeftControl", canvas.Owner(), {200, 200}, {200, 200}).AddComponent<UIImage>();
    // No frame has run yet, so there is no failure to see: a release without a press parses well
    // and is caught only when its step is played.
    EXPECT_EQ(Play(R"({"release": "LeftControl"})").Failure(), "");
    RunUntilQuit();
    EXPECT_EQ(world.FindService<InputScriptPlayer>()->Failure(),
              "test.jsonl:1: 'LeftControl' is not pressed, so it cannot be released");
}

TEST_F(InputScriptPlayerTest, QuitEndsTheScriptThere) {
    InputScriptPlayer& player = Play(R"({"quit": true}
{"tap": "Play"})",
                                     false);
    // The script is played with quitAtEnd false, so the quit request can come only from the step
    // itself.
    EXPECT_EQ(RunUntilQuit(), 1);
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.Failed());
    EXPECT_EQ(playClicks, 0);
}

TEST_F(InputScriptPlayerTest, AHeadlessRunEndsTheFrameAfterItsLastStep) {
    Play(R"({"tap": "Play"})");
    EXPECT_EQ(RunUntilQuit(), 3) << "down, up, then the frame where the click lands";
    EXPECT_EQ(playClicks, 1);
}

TEST_F(InputScriptPlayerTest, AnEmptyHeadlessScriptEndsTheRunAtOnce) {
    // A text holding only a comment parses to a script with no steps. It still costs one frame,
    // because the player acts only inside a frame.
    Play("# nothing to do\n");
    EXPECT_EQ(RunUntilQuit(), 1);
}

} // namespace
} // namespace eng
