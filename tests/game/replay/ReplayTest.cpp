/*
 * Checks that a recorded run survives being written as JSON text and parsed again, and that
 * damaged text is refused with a reason naming the fault. Sample builds one complete run, and most
 * tests start from it, either adding optional parts such as a daily climb, nudges or a ghost, or
 * damaging one field at a time. Damage is done on the parsed JSON and dumped back to text, so that
 * it passes through Parse as a file's content would. The ghost is the exception to refusal: when
 * it is bad, the run still loads without it and the reason is kept in ghostFault.
 */
#include "game/replay/Replay.h"

#include "game/GameEnums.h"

#include <gtest/gtest.h>

#include <functional>

namespace Torvik::Aeloria {
namespace {

Replay Sample() {
    Replay replay;
    replay.version = "1.0.0";
    replay.contentStamp = "00112233aabbccdd";
    // Above the largest signed 32-bit number, 2147483647, so a seed that passes through a signed
    // int on the way would come back changed.
    replay.seed = 4000000000u;
    replay.level = 3;
    replay.controlType = 1;
    replay.controlConfirmed = true;
    replay.tiltNeutral = -0.25f;
    replay.tiltSensitivity = 1.5f;
    replay.startFrame = 4;
    // Equal neighbours merge into runs of 2, 3 and 1 frames. Their sum must equal the frame count
    // set below, or the text would be refused.
    for (const float tilt : {0.0f, 0.0f, 0.25f, 0.25f, 0.25f, -0.1f}) {
        replay.AddTilt(tilt, true);
    }
    replay.frames = 6;
    replay.keys = {{1, eng::Key::Left, true}, {3, eng::Key::Left, false}};
    // Input frames count from 0 and must stay below the frame count, so 5 is the last one allowed
    // in a run of 6. The coordinate 270.125 has an exact float form and can be compared with plain
    // equality.
    replay.pointers = {{2, {eng::PointerEvent::Kind::Down, 1, {270.125f, 1470.0f}}},
                       {5, {eng::PointerEvent::Kind::Up, 1, {270.125f, 1470.0f}}}};
    // Unlike a pointer event, a note may carry the frame count itself, 6, as its frame.
    replay.notes = {{6, "autopilot_end", {{"outcome", "Gameover"}}}};
    return replay;
}

TEST(Replay, TextRoundTripsAndTiltIsRunLengthEncoded) {
    const Replay replay = Sample();
    ASSERT_EQ(replay.tilt.size(), 3u);
    EXPECT_EQ(replay.tilt[1].frames, 3u);
    const eng::Result<Replay> read = Replay::Parse(replay.ToText());
    ASSERT_TRUE(read) << read.Message();
    // Comparing texts covers all written fields at once but cannot see one that is lost on both
    // sides, so a few values are also checked directly.
    EXPECT_EQ(read->ToText(), replay.ToText());
    EXPECT_EQ(read->seed, 4000000000u);
    EXPECT_EQ(read->pointers[0].event.position.x, 270.125f);
}

TEST(Replay, TheEndlessClimbIsRecordedAndAFileWithoutTheFieldIsALevelsRun) {
    Replay endless = Sample();
    endless.endless = true;
    const eng::Result<Replay> read = Replay::Parse(endless.ToText());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_TRUE(read->endless);
    // An ordinary level's run leaves the field out entirely, and a missing field must read as
    // false. The two halves together keep files without it readable.
    const std::string levelRun = Sample().ToText();
    EXPECT_EQ(levelRun.find("endless"), std::string::npos) << "a level's run writes the file as before";
    const eng::Result<Replay> old = Replay::Parse(levelRun);
    ASSERT_TRUE(old) << old.Message();
    EXPECT_FALSE(old->endless);
}

TEST(Replay, ADailyClimbKeepsItsDayAndHeight) {
    Replay daily = Sample();
    daily.endless = true;
    daily.daily = "2027-01-04";
    daily.height = 31;
    const eng::Json written = eng::Json::parse(daily.ToText());
    const eng::Result<Replay> read = Replay::Parse(daily.ToText());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read->daily, "2027-01-04");
    EXPECT_EQ(read->height, 31);
    EXPECT_EQ(read->ToText(), daily.ToText());

    struct Case {
        const char* what;
        std::function<void(eng::Json&)> damage;
        const char* reason;
    };
    // The first date has the right shape but names a day that does not exist, so checking the
    // pattern alone would not be enough. The second removes another field, since the rule ties the
    // two together.
    const std::vector<Case> cases = {
        {"no such day", [](eng::Json& j) { j["daily"] = "2027-02-30"; }, "'daily' must be a date"},
        {"not the endless climb", [](eng::Json& j) { j.erase("endless"); }, "'daily' needs 'endless'"},
        {"a height below zero", [](eng::Json& j) { j["height"] = -3; }, "'height' has the wrong type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one kind of damage cannot hide behind the one
        // before.
        eng::Json damaged = written;
        c.damage(damaged);
        const eng::Result<Replay> read = Replay::Parse(damaged.dump());
        EXPECT_FALSE(read);
        EXPECT_NE(read.Message().find(c.reason), std::string::npos) << read.Message();
    }
}

TEST(Replay, TheSteeringStyleAssistsAndNudgesAreWrittenOnlyWhenUsedAndReadBack) {
    const std::string plain = Sample().ToText();
    // Each field is searched for by name in the whole text, so a field written with its default
    // value would fail here too.
    for (const char* field : {"steerStyle", "assists", "nudge"}) {
        EXPECT_EQ(plain.find(field), std::string::npos) << "a run without " << field << " keeps the layout";
    }
    const eng::Result<Replay> old = Replay::Parse(plain);
    ASSERT_TRUE(old) << old.Message();
    EXPECT_EQ(old->steerStyle, 0);
    EXPECT_FALSE(old->IsAssisted());

    Replay assisted = Sample();
    assisted.steerStyle = static_cast<int>(SteerStyle::OneSwitch);
    assisted.assists = {"speed60", "steering"};
    // Speed and steering each appear twice, as a name in the assists list and as a setting of
    // their own.
    assisted.gameSpeed = 60;
    assisted.assistedSteering = true;
    // Counted anew beside AddNudge. Six nudges bring it back to 6, the number of frames the tilt
    // from Sample covers; any other total would make the replay invalid.
    assisted.frames = 0;
    // Nothing until the third frame, then two runs of nudges.
    for (const float nudge : {0.0f, 0.0f, 0.5f, 0.5f, -0.25f, -0.25f}) {
        assisted.AddNudge(nudge);
        ++assisted.frames;
    }
    ASSERT_EQ(assisted.nudges.size(), 3u);
    // The two leading frames without a nudge are held as a run of zeros, so the runs of 2, 2 and 2
    // frames add up to the whole replay.
    EXPECT_EQ(assisted.nudges[0].frames, 2u);
    EXPECT_EQ(assisted.nudges[0].nudge, 0.0f);
    const eng::Result<Replay> read = Replay::Parse(assisted.ToText());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read->ToText(), assisted.ToText());
    EXPECT_EQ(read->assists, (std::vector<std::string>{"speed60", "steering"}));
    EXPECT_EQ(eng::Json::parse(assisted.ToText()).at("assists"),
              eng::Json::parse(R"(["speed60","steering"])"));

    const eng::Json good = eng::Json::parse(assisted.ToText());
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> damage;
        const char* reason;
    };
    // The third nudge run cut from 2 frames to 1 leaves 2 + 2 + 1 = 5, the number the reason
    // quotes. The style case changes only controlType: the style is valid in itself, but not
    // together with that control.
    const std::vector<Case> cases = {
        {"an assist no server knows", [](eng::Json& j) { j["assists"][0] = "speed50"; }, "'assists'"},
        {"assists not a list", [](eng::Json& j) { j["assists"] = "steering"; }, "should be a list"},
        {"nudges short of the frames", [](eng::Json& j) { j["nudge"][2][0] = 1; }, "'nudge' covers 5 frames"},
        {"a nudge not a number", [](eng::Json& j) { j["nudge"][1][1] = "left"; }, "a nudge is not a number"},
        {"nudges not a list", [](eng::Json& j) { j["nudge"] = 0.5; }, "'nudge' has the wrong type"},
        {"a speed not offered", [](eng::Json& j) { j["gameSpeed"] = 70; },
         "'gameSpeed' is not 100, 80 or 60"},
        {"a run of no frames", [](eng::Json& j) { j["nudge"][0][0] = 0; }, "[frames, nudge]"},
        {"a touch style with tilt", [](eng::Json& j) { j["controlType"] = 0; }, "'steerStyle' does not go"},
        {"a style no mode has", [](eng::Json& j) { j["steerStyle"] = 7; }, "'steerStyle' is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json damaged = good;
        c.damage(damaged);
        const eng::Result<Replay> refused = Replay::Parse(damaged.dump());
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.Message().find(c.reason), std::string::npos) << refused.Message();
    }
}

TEST(Replay, DamagedTextIsRefusedWithItsReason) {
    const eng::Json good = eng::Json::parse(Sample().ToText());
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> damage;
        const char* reason;
    };
    // The expected reasons tell a wrong type from a wrong value: level -1 fails on its type and
    // level 0 on its range. A format number of 1 and one above the current are both refused, each
    // with its own wording. The tilt of 1e300 is a valid JSON number but too large for a float,
    // and pointer frame 6 lies just past the last frame, 5.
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
        {"version a number", [](eng::Json& j) { j["version"] = 1; },
         "'version' has the wrong type: it should be a text"},
        {"seed a fraction", [](eng::Json& j) { j["seed"] = 4.5; },
         "'seed' has the wrong type: it should be a whole number"},
        {"calibration a text", [](eng::Json& j) { j["tiltNeutral"] = "0"; },
         "'tiltNeutral' has the wrong type: it should be a number"},
        {"tilt an object", [](eng::Json& j) { j["tilt"] = eng::Json::object(); },
         "'tilt' has the wrong type: it should be a list"},
        {"a key entry a number", [](eng::Json& j) { j["keys"][0] = 1; },
         "'keys' does not start with its frame"},
        {"a key's state a text", [](eng::Json& j) { j["keys"][0][2] = "down"; }, "[frame, key name, down]"},
        {"a pointer's x a text", [](eng::Json& j) { j["pointers"][0][3] = "270"; },
         "a pointer's x is not a number"},
        // A note is written back into the playback's trace: it may not pass for another event.
        {"a note's fields nested",
         [](eng::Json& j) {
             // The nested braces make an object holding the field a, not a list, so the note's
             // field holds a value with fields of its own.
             j["notes"][0][2]["outcome"] = {{"a", 1}};
         },
         "'outcome' that is not a number"},
        {"a note overwriting the event", [](eng::Json& j) { j["notes"][0][2]["event"] = "level_complete"; },
         "a field named 'event'"},
        {"a note's event not a name", [](eng::Json& j) { j["notes"][0][1] = "level complete\n"; },
         "does not name an event"},
        {"a note's text too long", [](eng::Json& j) { j["notes"][0][2]["outcome"] = std::string(300, 'x'); },
         "not a number, true or false, or a short text"},
        {"a note with too many fields",
         [](eng::Json& j) {
             // These twenty fields join the outcome already there, which makes 21 against the
             // limit of 16.
             for (int i = 0; i < 20; ++i) {
                 j["notes"][0][2]["f" + std::to_string(i)] = i;
             }
         },
         "more than 16 fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json damaged = good;
        c.damage(damaged);
        const eng::Result<Replay> read = Replay::Parse(damaged.dump());
        EXPECT_FALSE(read);
        // The reason is checked as well as the refusal, since a case could otherwise pass because
        // Parse stumbled over something else.
        EXPECT_NE(read.Message().find(c.reason), std::string::npos) << read.Message();
    }
}

TEST(Replay, TextThatIsNotAReplaysJsonIsRefusedWithItsReason) {
    using namespace std::string_literals;
    const std::string good = Sample().ToText();
    const std::string notes = R"("notes":[[6,"autopilot_end",{"outcome":"Gameover"}]])";
    // The helper below looks for this exact text. If ToText ever wrote the notes differently,
    // replacing at a position not found would throw, so the test stops here with a clear failure
    // instead.
    ASSERT_NE(good.find(notes), std::string::npos);
    const auto withNotes = [&](const std::string& replacement) {
        std::string text = good;
        // The string's replace returns a reference to the local text, but the lambda's deduced
        // return type is a plain string, so the caller receives a copy.
        return text.replace(text.find(notes), notes.size(), replacement);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // These are made as text because most could not come from dumping a JSON value. The unknown
    // field is put in front by dropping the opening brace of the good text and writing a new one.
    // The s suffix keeps the characters after the NUL, which a plain literal would lose on
    // conversion. The trailing spaces of the last case are legal JSON, so only the size can refuse
    // it.
    const Case cases[] = {
        {"cut short", good.substr(0, 40), "not a JSON document ([json.exception.parse_error"},
        // Deep enough to run any recursive walk of the value (printing it, freeing it) off the stack.
        {"a note nested deeply",
         withNotes(R"("notes":[[6,"autopilot_end",{"outcome":)" + std::string(200000, '[') +
                   std::string(200000, ']') + "}]]"),
         "not a JSON document (values are nested more than 64 levels deep)"},
        {"an unknown field nested deeply",
         "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "," + good.substr(1),
         "nested more than 64 levels deep"},
        {"a NUL after the document", good + "\0{\"replay\": 2}"s, "a NUL byte at byte offset"},
        {"not UTF-8", withNotes(R"("notes":[[6,"autopilot_end",{"outcome":"Gam)"s + "\xE9" + R"(over"}]])"),
         "bytes that are not UTF-8 at byte offset"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"over the size limit", good + std::string(Replay::kMaxTextBytes, ' '), "larger than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Result<Replay> read = Replay::Parse(c.text);
        EXPECT_FALSE(read);
        EXPECT_NE(read.Message().find(c.reason), std::string::npos) << read.Message();
    }
}

Replay WithGhost() {
    Replay replay = Sample();
    for (int step = 0; step < 40; ++step) {
        // The x rises evenly while the y runs from -3 up to -1 over nine steps and drops back, so
        // the track holds both small and sudden changes. Its 40 steps are independent of the
        // replay's 6 frames.
        replay.ghost.Add({0.1f * static_cast<float>(step), -3.0f + 0.25f * static_cast<float>(step % 9)});
    }
    return replay;
}

TEST(Replay, TheGhostRoundTripsAndAFileWithoutOneStillReads) {
    const eng::Result<Replay> read = Replay::Parse(WithGhost().ToText());
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read->ToText(), WithGhost().ToText());
    ASSERT_EQ(read->ghost.Steps(), 40u);
    // Step 39 was added at 0.1 * 39 = 3.9. This is far stricter than half a quantum and asks that
    // 3.9 lies on the track's own grid.
    EXPECT_FLOAT_EQ(read->ghost.At(39).x, 3.9f);
    EXPECT_TRUE(read->ghostFault.empty());

    const eng::Result<Replay> older = Replay::Parse(Sample().ToText());
    ASSERT_TRUE(older) << older.Message();
    EXPECT_TRUE(older->ghost.Empty());
    // An absent ghost is no fault. An empty ghost with an empty fault means none was recorded,
    // while an empty ghost with a fault means it was damaged.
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
    // The cases reach different depths: the shape of the object, its precision, its step count,
    // and then the track's text. The 4000 letters are valid base64 and hold 3000 bytes, 75 for
    // each of the 40 steps, so it is the length that gives them away.
    const std::vector<Case> cases = {
        {"not an object", [](eng::Json& j) { j["ghost"] = "track"; }, "not {steps, perUnit, track}"},
        {"no track", [](eng::Json& j) { j["ghost"].erase("track"); }, "not {steps, perUnit, track}"},
        {"negative steps", [](eng::Json& j) { j["ghost"]["steps"] = -4; }, "not {steps, perUnit, track}"},
        {"another precision", [](eng::Json& j) { j["ghost"]["perUnit"] = 64; }, "another precision"},
        {"more steps than held", [](eng::Json& j) { j["ghost"]["steps"] = 41; }, "fewer than 41"},
        {"a huge step count", [](eng::Json& j) { j["ghost"]["steps"] = 1ull << 62; }, "more steps"},
        {"not base64", [](eng::Json& j) { j["ghost"]["track"] = "#ghost#"; }, "not base64"},
        {"a track far longer than its steps",
         [](eng::Json& j) { j["ghost"]["track"] = std::string(4000, 'A'); }, "longer than 40 steps can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json damaged = good;
        c.damage(damaged);
        const eng::Result<Replay> read = Replay::Parse(damaged.dump());
        // Parsing must succeed here, unlike in the other damage tests: losing the ghost must not
        // cost the player the run.
        ASSERT_TRUE(read) << read.Message();
        EXPECT_TRUE(read->ghost.Empty());
        EXPECT_NE(read->ghostFault.find(c.fault), std::string::npos) << read->ghostFault;
        // Sample is what WithGhost starts from, so equal texts show that the other fields came
        // through and that no remains of the ghost are written out again.
        EXPECT_EQ(read->ToText(), Sample().ToText()) << "the rest of the replay reads as it was";
    }
}

} // namespace
} // namespace Torvik::Aeloria
