/*
 * Checks the text form of a Replay by writing it with ToText and reading it back with Parse.
 * Sample gives a small valid replay and WithGhost adds a ghost track to it; the damage tests parse
 * that text as JSON, spoil one field of a copy and hand the copy back to Parse. Damage to the
 * replay proper makes Parse return nothing and fill its error. Damage to the ghost still yields a
 * replay, with an empty ghost and the reason in ghostFault.
 */
#include "app/replay/Replay.h"

#include <gtest/gtest.h>

#include <functional>

namespace Torvik::Aeloria {
namespace {

// The parts depend on each other: the six tilt samples must match the frame count, and the events
// must lie in frame order within the run. Change one and the damage cases below, which quote these
// numbers, change too.
Replay Sample() {
    Replay replay;
    replay.version = "1.0.0";
    replay.contentStamp = "00112233aabbccdd";
    // Above 2147483647, the largest signed 32-bit value, so a seed that passes through a signed
    // int on its way would not come back equal.
    replay.seed = 4000000000u;
    replay.level = 3;
    replay.controlType = 1;
    replay.controlConfirmed = true;
    replay.tiltNeutral = -0.25f;
    replay.tiltSensitivity = 1.5f;
    replay.startFrame = 4;
    // Equal neighbours merge into one entry: 0.0 for 2 frames, 0.25 for 3 and -0.1 for 1, which
    // makes three entries for six frames.
    for (const float tilt : {0.0f, 0.0f, 0.25f, 0.25f, 0.25f, -0.1f}) {
        replay.AddTilt(tilt, true);
    }
    replay.frames = 6;
    replay.keys = {{1, eng::Key::Left, true}, {3, eng::Key::Left, false}};
    // 270.125 is an exact binary fraction, so the round trip can be compared with plain equality.
    replay.pointers = {{2, {eng::PointerEvent::Kind::Down, 1, {270.125f, 1470.0f}}},
                       {5, {eng::PointerEvent::Kind::Up, 1, {270.125f, 1470.0f}}}};
    replay.notes = {{6, "autopilot_end", {{"outcome", "Gameover"}}}};
    return replay;
}

TEST(Replay, TextRoundTripsAndTiltIsRunLengthEncoded) {
    const Replay replay = Sample();
    ASSERT_EQ(replay.tilt.size(), 3u);
    EXPECT_EQ(replay.tilt[1].frames, 3u);
    std::string error;
    const std::optional<Replay> read = Replay::Parse(replay.ToText(), error);
    ASSERT_TRUE(read) << error;
    // Comparing the two texts covers each field that is written, without an equality operator on
    // Replay.
    EXPECT_EQ(read->ToText(), replay.ToText());
    EXPECT_EQ(read->seed, 4000000000u);
    EXPECT_EQ(read->pointers[0].event.position.x, 270.125f);
}

TEST(Replay, TheEndlessClimbIsRecordedAndAFileWithoutTheFieldIsALevelsRun) {
    Replay endless = Sample();
    endless.endless = true;
    std::string error;
    const std::optional<Replay> read = Replay::Parse(endless.ToText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->endless);
    const std::string levelRun = Sample().ToText();
    // The field is left out when false, and Parse takes its absence as false, so files without it
    // stay readable.
    EXPECT_EQ(levelRun.find("endless"), std::string::npos) << "a level's run writes the file as before";
    const std::optional<Replay> old = Replay::Parse(levelRun, error);
    ASSERT_TRUE(old) << error;
    EXPECT_FALSE(old->endless);
}

TEST(Replay, DamagedTextIsRefusedWithItsReason) {
    // Damage is done to the parsed JSON and dumped again, so each case stays well-formed text and
    // reaches the field checks instead of failing on syntax.
    const eng::Json good = eng::Json::parse(Sample().ToText());
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> damage;
        const char* reason;
    };
    // Each reason is a part of the expected message, not the whole of it. The tilt case raises
    // frames to 7 while the samples still cover 6, and the pointer case moves the second event
    // from frame 5 to 6, just past the last frame of a six-frame run counted from 0.
    const std::vector<Case> cases = {
        {"a newer layout", [](eng::Json& j) { j["replay"] = Replay::kFormat + 1; }, "layout"},
        {"recorded before runs kept their seeds", [](eng::Json& j) { j["replay"] = 1; },
         "recorded by an older version of the game"},
        {"no play seed", [](eng::Json& j) { j.erase("playSeed"); }, "'playSeed' is missing"},
        {"no seed", [](eng::Json& j) { j.erase("seed"); }, "'seed' is missing"},
        {"negative level", [](eng::Json& j) { j["level"] = -1; }, "'level' has the wrong type"},
        {"level 0", [](eng::Json& j) { j["level"] = 0; }, "'level' must be 1 or more"},
        {"tilt short of the frames", [](eng::Json& j) { j["frames"] = 7; }, "covers 6 frames, not 7"},
        {"unknown key", [](eng::Json& j) { j["keys"][0][1] = "Jump"; }, "'keys'"},
        {"pointer past the end", [](eng::Json& j) { j["pointers"][1][0] = 6; }, "out of frame order"},
        {"pointer id out of range", [](eng::Json& j) { j["pointers"][0][2] = 99; }, "'pointers'"},
        {"sensitivity no save holds", [](eng::Json& j) { j["tiltSensitivity"] = 9.0; },
         "sensitivity is out of range"},
        {"huge tilt", [](eng::Json& j) { j["tilt"][0][1] = 1e300; }, "out of range"},
        {"note with no fields", [](eng::Json& j) { j["notes"][0].erase(2); }, "'notes'"},
        {"endless not a flag", [](eng::Json& j) { j["endless"] = "yes"; }, "'endless' has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so one case's damage does not reach the next.
        eng::Json damaged = good;
        c.damage(damaged);
        std::string error;
        EXPECT_FALSE(Replay::Parse(damaged.dump(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // The text breaks off after a layout number that has a message of its own, so the exact error
    // shows that syntax is judged before the layout.
    EXPECT_FALSE(Replay::Parse("{\"replay\": 1,", error));
    EXPECT_EQ(error, "not a JSON document");
}

// Forty positions: x climbs by 0.1 to 3.9 at step 39, and y runs from -3 up to -1 in quarters and
// starts again every 9 steps, so the track has both small moves and jumps.
Replay WithGhost() {
    Replay replay = Sample();
    for (int step = 0; step < 40; ++step) {
        replay.ghost.Add({0.1f * static_cast<float>(step), -3.0f + 0.25f * static_cast<float>(step % 9)});
    }
    return replay;
}

TEST(Replay, TheGhostRoundTripsAndAFileWithoutOneStillReads) {
    std::string error;
    const std::optional<Replay> read = Replay::Parse(WithGhost().ToText(), error);
    ASSERT_TRUE(read) << error;
    // Reading and writing again must not shift the stored positions, so the second text equals the
    // first.
    EXPECT_EQ(read->ToText(), WithGhost().ToText());
    ASSERT_EQ(read->ghost.Steps(), 40u);
    EXPECT_FLOAT_EQ(read->ghost.At(39).x, 3.9f);
    EXPECT_TRUE(read->ghostFault.empty());

    const std::optional<Replay> older = Replay::Parse(Sample().ToText(), error);
    ASSERT_TRUE(older) << error;
    EXPECT_TRUE(older->ghost.Empty());
    EXPECT_TRUE(older->ghostFault.empty());
    EXPECT_EQ(eng::Json::parse(Sample().ToText()).count("ghost"), 0u) << "no ghost, no field";
}

TEST(Replay, ADamagedGhostCostsTheGhostOnly) {
    const eng::Json good = eng::Json::parse(WithGhost().ToText());
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> damage;
        const char* fault;
    };
    // The track holds 40 steps, so a count of 41 is the smallest that asks for too many. The count
    // of 2^62 is one where multiplying by four wraps a 64-bit size to 0, so a check made after
    // such a product could be fooled.
    const std::vector<Case> cases = {
        {"not an object", [](eng::Json& j) { j["ghost"] = "track"; }, "not {steps, perUnit, track}"},
        {"no track", [](eng::Json& j) { j["ghost"].erase("track"); }, "not {steps, perUnit, track}"},
        {"negative steps", [](eng::Json& j) { j["ghost"]["steps"] = -4; }, "not {steps, perUnit, track}"},
        {"another precision", [](eng::Json& j) { j["ghost"]["perUnit"] = 64; }, "another precision"},
        {"more steps than held", [](eng::Json& j) { j["ghost"]["steps"] = 41; }, "fewer than 41"},
        {"a huge step count", [](eng::Json& j) { j["ghost"]["steps"] = 1ull << 62; }, "more steps"},
        {"not base64", [](eng::Json& j) { j["ghost"]["track"] = "#ghost#"; }, "not base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json damaged = good;
        c.damage(damaged);
        std::string error;
        const std::optional<Replay> read = Replay::Parse(damaged.dump(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_TRUE(read->ghost.Empty());
        EXPECT_NE(read->ghostFault.find(c.fault), std::string::npos) << read->ghostFault;
        // An empty ghost writes no field, so the text must equal that of Sample, which never had
        // one.
        EXPECT_EQ(read->ToText(), Sample().ToText()) << "the rest of the replay reads as it was";
    }
}

} // namespace
} // namespace Torvik::Aeloria
