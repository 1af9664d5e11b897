/*
 * Forges one valid autopilot replay in several ways and checks that `ReplayCheck::NoteFault`
 * rejects each with a message naming the reason, while the unforged replay passes.
 */
#include "app/replay/ReplayCheck.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// An autopilot's run as the recorder keeps it: the tap on the play button, and the end note at
/// the last frame.
Replay AutopilotRun() {
    Replay replay;
    replay.autopilot = true;
    // The end note below must carry this same frame: 100 passes, 99 fails as not being at the last
    // frame.
    replay.frames = 100;
    replay.score = 60;
    replay.notes = {{1, "autopilot_tap", {{"object", "PlayButton"}}},
                    {100, "autopilot_end", {{"outcome", "Completed"}, {"score", 60}}}};
    return replay;
}

TEST(ReplayCheck, OnlyTheNotesTheAutopilotWritesPass) {
    // The unforged run has to pass first, or the cases below could fail for a reason they all
    // share.
    EXPECT_TRUE(ReplayCheck::NoteFault(AutopilotRun()));
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything.
        void (*forge)(Replay&);
        const char* reason;
    };
    const Case cases[] = {
        {"a second run_end",
         [](Replay& r) {
             // Goes between the tap and the end, so the frames still run in order (1, 50, 100) and
             // the note's kind is what gives it away.
             r.notes.insert(r.notes.begin() + 1, {50, "run_end", {{"score", 5000}}});
         },
         "\"run_end\" at frame 50 is no note"},
        {"a note after the end",
         [](Replay& r) {
             r.notes.push_back({100, "autopilot_tap", {{"object", "PlayButton"}}});
         },
         "follows the end note"},
        {"a second tap", [](Replay& r) { r.notes.insert(r.notes.begin(), r.notes.front()); }, "one tap"},
        {"a tap on something else", [](Replay& r) { r.notes[0].fields["object"] = "ShopButton"; }, "one tap"},
        {"a tap with a field more", [](Replay& r) { r.notes[0].fields["extra"] = 1; }, "one tap"},
        {"an end before the last frame", [](Replay& r) { r.notes[1].frame = 99; }, "at the last frame"},
        {"an end with an outcome the autopilot never names",
         [](Replay& r) { r.notes[1].fields["outcome"] = "Won"; }, "not the autopilot's end note"},
        {"an end without a score", [](Replay& r) { r.notes[1].fields.erase("score"); },
         "not the autopilot's end note"},
        {"an end with a negative score", [](Replay& r) { r.notes[1].fields["score"] = -1; },
         "not the autopilot's end note"},
        {"notes in a run a person played", [](Replay& r) { r.autopilot = false; }, "no autopilot played"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh copy per case, so that one forgery does not carry over into the next.
        Replay forged = AutopilotRun();
        test.forge(forged);
        const eng::Check fault = ReplayCheck::NoteFault(forged);
        ASSERT_FALSE(fault);
        EXPECT_NE(fault.Message().find(test.reason), std::string::npos) << fault.Message();
    }
}

} // namespace
} // namespace Torvik::Aeloria
