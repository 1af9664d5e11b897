/*
 * Checks that a path of positions survives being packed into text and unpacked again, and that
 * unusable text is turned away with a reason. A generated path goes through Add and Encode into
 * base64 text, and Decode rebuilds it from that text and a step count, which the caller passes
 * separately. Precision is measured against half a quantum, the furthest a position rounded to the
 * nearest quantum can lie from the true one. The Base64 test covers the text layer by itself.
 */
#include "game/replay/GhostTrack.h"
#include "game/replay/Base64.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Torvik::Aeloria {
namespace {

constexpr float kHalfQuantum = 0.5f / GhostTrack::kQuantaPerUnit;

/// A character's path as a run draws it: bounces under gravity while steering one way and back,
/// with a rocket flight in the middle, starting well away from the origin.
std::vector<eng::Vec2> Bounces(std::size_t steps) {
    std::vector<eng::Vec2> path;
    eng::Vec2 position{-2.3f, -5.47f};
    eng::Vec2 velocity{0.0f, 13.0f};
    for (std::size_t step = 0; step < steps; ++step) {
        // A step lasts 0.02, so these 100 steps climb 100 * 30 * 0.02 = 60 units, at 0.6 a step
        // against about 0.25 just after a landing.
        const bool rocket = step >= 300 && step < 400;
        // Each leg covers 70 * 4.5 * 0.02 = 6.3 units, so x swings between -2.3 and 4.0.
        velocity.x = (step / 70) % 2 == 0 ? 4.5f : -4.5f;
        velocity.y = rocket ? 30.0f : velocity.y - 30.0f * 0.02f;
        position += velocity * 0.02f;
        // Floors lie 3 units apart and catch only a falling character. Adding 100 keeps the
        // remainder from going negative at heights down to -100; a negative one would always pass
        // as a landing.
        if (velocity.y < 0.0f && std::fmod(position.y + 100.0f, 3.0f) < 0.3f) {
            velocity.y = 13.0f; // a landing
        }
        path.push_back(position);
    }
    return path;
}

TEST(GhostTrack, EncodesToAboutAByteAStepAndDecodesWithinHalfAQuantum) {
    const std::vector<eng::Vec2> path = Bounces(3000);
    GhostTrack track;
    for (const eng::Vec2 position : path) {
        ASSERT_TRUE(track.Add(position));
    }
    // The bound below is 4500 characters. Base64 spends four characters on three bytes, so that is
    // at most 3375 bytes, or 1.125 a step.
    const std::string text = track.Encode();
    // A minute of steps in a few KB of text.
    EXPECT_LT(text.size(), 3000u * 3 / 2);
    const eng::Result<GhostTrack> read = GhostTrack::Decode(text, path.size());
    ASSERT_TRUE(read) << read.Message();
    ASSERT_EQ(read->Steps(), path.size());
    // Every step is compared, not just the last, so rounding errors that add up along the path
    // would show.
    for (std::size_t step = 0; step < path.size(); ++step) {
        ASSERT_NEAR(read->At(step).x, path[step].x, kHalfQuantum + 1e-5f) << "step " << step;
        ASSERT_NEAR(read->At(step).y, path[step].y, kHalfQuantum + 1e-5f) << "step " << step;
    }
    float highest = path.front().y;
    for (const eng::Vec2 position : path) {
        highest = std::max(highest, position.y);
    }
    EXPECT_NEAR(read->Highest(), highest, kHalfQuantum + 1e-5f);
    EXPECT_EQ(read->Encode(), text);
}

TEST(GhostTrack, KeepsNothingBeyondItsReach) {
    GhostTrack track;
    EXPECT_FALSE(track.Add({2.0e6f, 0.0f}));
    EXPECT_FALSE(track.Add({0.0f, std::nanf("")}));
    EXPECT_TRUE(track.Add({-1.0e6f, 1.0e6f}));
    EXPECT_TRUE(track.Add({1.0e6f, -1.0e6f}));
    // Decoding as exactly two steps also proves that the refused positions left nothing behind,
    // since a wrong count is an error.
    const eng::Result<GhostTrack> read = GhostTrack::Decode(track.Encode(), 2);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read->At(1).x, 1.0e6f);
    EXPECT_EQ(GhostTrack().Highest(), 0.0f);
}

TEST(GhostTrack, DamagedTextIsRefusedWithItsReason) {
    GhostTrack track;
    for (const eng::Vec2 position : Bounces(50)) {
        track.Add(position);
    }
    const std::string text = track.Encode();
    struct Case {
        const char* what;
        std::string text;
        std::size_t steps;
        const char* reason;
    };
    // The byte strings carry explicit lengths because a leading NUL would otherwise end them at
    // once. Cutting 8 characters removes two whole base64 groups, so what remains is still valid
    // base64 and fails on its step count instead.
    const Case cases[] = {
        {"not base64", "@@@@", 1, "not base64"},
        {"cut short", text.substr(0, text.size() - 8), 50, "fewer"},
        {"more steps than it says", text, 49, "more"},
        {"fewer steps than it says", text, 51, "fewer"},
        {"a byte no step starts with", Base64::Encode(std::string("\x05", 1)), 1, "no step starts with"},
        {"a wide step cut inside", Base64::Encode(std::string("\x00\x80", 2)), 1, "inside a step"},
        {"out of reach", Base64::Encode(std::string("\x00\xff\xff\xff\xff\x0f\x00", 7)), 1, "out of reach"},
        // The most negative change a wide step can spell, whose size std::abs cannot take.
        {"the most negative change",
         Base64::Encode(std::string("\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x00", 12)), 1,
         "out of reach"},
        {"too many steps", "", GhostTrack::kMaxSteps + 1, "more steps"},
        {"far more text than its steps need", std::string(400, 'A'), 10, "longer than 10 steps can be"},
    };
    for (const Case& c : cases) {
        const eng::Result<GhostTrack> read = GhostTrack::Decode(c.text, c.steps);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.Message().find(c.reason), std::string::npos) << c.what << ": " << read.Message();
    }
}

TEST(Base64, RoundTripsEveryLengthAndRefusesWhatItNeverWrites) {
    std::string bytes;
    for (int length = 0; length < 8; ++length) {
        const std::optional<std::string> read = Base64::Decode(Base64::Encode(bytes));
        ASSERT_TRUE(read) << length;
        EXPECT_EQ(*read, bytes);
        // Growing by one byte a round covers lengths 0 to 7, and so every padding. The bytes all
        // have their top bit set, which would expose sign extension where char is signed.
        bytes.push_back(static_cast<char>(0xF0 + length));
    }
    EXPECT_EQ(Base64::Encode("Man"), "TWFu");
    EXPECT_EQ(Base64::Encode("Ma"), "TWE=");
    // In turn: a length that is no multiple of four, data after padding, too much padding, padding
    // in mid-text, and a newline in place of a character.
    for (const char* bad : {"TWF", "TW=u", "T===", "TWE=TWFu", "TWF\n"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

} // namespace
} // namespace Torvik::Aeloria
