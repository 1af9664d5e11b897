/*
 * Checks that input a person could produce passes the screen and that input too fast for a hand is
 * refused with a reason. Small builders make replays of taps, key pairs or tilt swings at a chosen
 * pace, counted at 60 frames a second.
 */
#include "server/InputScreen.h"

#include "game/replay/Replay.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria::Server {
namespace {

/// Presses of the left and right halves of the screen, `gap` frames apart, turning each time.
Replay Taps(int count, std::uint64_t gap) {
    Replay replay;
    for (int tap = 0; tap < count; ++tap) {
        // Taps(20, 3) presses at frames 10, 13 and so on to 67, so all 20 fall within one second.
        const std::uint64_t frame = 10 + static_cast<std::uint64_t>(tap) * gap;
        const float x = tap % 2 == 0 ? 270.0f : 810.0f;
        replay.pointers.push_back({frame, {eng::PointerEvent::Kind::Down, 1, {x, 1470.0f}}});
        replay.pointers.push_back({frame + 1, {eng::PointerEvent::Kind::Up, 1, {x, 1470.0f}}});
    }
    return replay;
}

/// Turns and quick turns back: `count` pairs of presses `gap` frames apart, half a second between pairs.
Replay QuickPairs(int count, std::uint64_t gap) {
    Replay replay;
    for (int pair = 0; pair < count; ++pair) {
        const std::uint64_t frame = 10 + static_cast<std::uint64_t>(pair) * 30;
        replay.keys.push_back({frame, eng::Key::Left, true});
        // With a gap of 3 the turn back comes after 50 ms, under the 100 ms named in the refusal.
        // Gaps below 30 keep the list in frame order.
        replay.keys.push_back({frame + gap, eng::Key::Right, true});
    }
    return replay;
}

/// The tilt swinging past either side every `frames` frames.
Replay Swings(int count, std::uint64_t frames) {
    Replay replay;
    for (int swing = 0; swing < count; ++swing) {
        // The first value is how long the tilt is held, not a frame number as in the other
        // builders.
        replay.tilt.push_back({frames, swing % 2 == 0 ? 0.6f : -0.6f, true});
    }
    return replay;
}

TEST(InputScreen, PassesWhatAHandDoesAndNamesWhatNoHandDoes) {
    struct Case {
        const char* what;
        Replay replay;
        const char* reason;
    };
    Replay keys;
    for (std::uint64_t frame = 0; frame < 40; frame += 2) {
        keys.keys.push_back({frame, eng::Key::Space, true});
    }
    // Four quick pairs pass and twenty are refused at the same gap, so it is their number that
    // counts, not a single fast turn.
    const Case cases[] = {
        {"nothing at all", Replay{}, ""},
        {"the autopilot's pace: a turn every 11 frames", Taps(200, 11), ""},
        {"a tilt swung twice a second", Swings(100, 30), ""},
        {"a few quick turns by chance", QuickPairs(4, 3), ""},
        {"20 taps in a second", Taps(20, 3), "presses within one second"},
        {"a key pressed 20 times in 40 frames", keys, "presses within one second"},
        {"a tilt swung 12 times a second", Swings(100, 5), "changes of direction within one second"},
        {"turns faster than a person chooses", QuickPairs(20, 3), "less than 100 ms"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string reason = InputScreen::Screen(test.replay);
        if (std::string(test.reason).empty()) {
            EXPECT_EQ(reason, "");
        } else {
            EXPECT_NE(reason.find(test.reason), std::string::npos) << reason;
        }
    }
}

} // namespace
} // namespace Torvik::Aeloria::Server
