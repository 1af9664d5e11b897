/*
 * Plays whole headless runs of the game and checks that the replay a run leaves behind gives the
 * same trace when played back, and that altered replays are refused or set aside. `Play` starts
 * one GameApp on a data folder, and what passes from one call to the next lies on disk in that
 * folder, so the order of calls within a test matters. `RecordAndReplay` builds on it with two
 * folders, one to record in and one to play back in. Traces are compared as text, or through
 * `LastRunEvents` where times, saves or earlier runs may differ.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/replay/ReplayShelf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// Found from the path this source was compiled under, so the source tree has to be in place when
// the tests run.
const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

/// A scratch folder per test, removed afterwards.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        m_folder =
            fs::temp_directory_path() / ("aeloria-replay-" + std::to_string(::getpid()) + "-" + test->name());
        // Clears what a killed process with the same id may have left behind; removing a folder
        // that does not exist is no error.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Runs the game headless with `arguments`, nothing drawn, its progress in `data` below the
    /// scratch folder; returns the exit code, or -1 when the game did not start (its exit code
    /// then in `m_startExitCode`). What the run printed on stderr is kept in `m_runErrors`.
    int Play(std::vector<std::string> arguments, const std::string& data, std::string* startError = nullptr) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", (m_folder / data).string(),
                                           "--content", AELORIA_CONTENT_DIR});
        CommandLineResult commandLine = CommandLine::Parse(arguments);
        // An ASSERT returns without a value and cannot be used in a function that returns int, so
        // the failure is noted here and the -1 returned by hand below.
        EXPECT_TRUE(commandLine.ShouldRun()) << commandLine.message;
        if (!commandLine.ShouldRun()) {
            if (startError) {
                *startError = commandLine.message;
            }
            return -1;
        }
        commandLine.options.app.drawNothing = true;
        GameApp game(commandLine.options);
        ::testing::internal::CaptureStderr();
        // Start and Run are captured separately: gtest allows one stderr capture at a time, so the
        // first must be fetched before the next begins. The text of a successful start is dropped.
        const bool started = game.Start();
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        if (!started) {
            m_startExitCode = game.StartExitCode();
            if (startError) {
                *startError = stderrText;
            }
            return -1;
        }
        ::testing::internal::CaptureStderr();
        const int exitCode = game.Run();
        // Written by runs that got past Start and by no others; after a refused start it still
        // holds the text of an earlier run.
        m_runErrors = ::testing::internal::GetCapturedStderr();
        return exitCode;
    }

    // A missing trace reads as a placeholder with its own name in it, so two missing traces, say
    // recorded.jsonl and replayed.jsonl, do not compare equal.
    std::string Trace(const std::string& name) const {
        return eng::AtomicFile::Read(m_folder / name).value_or("<no trace " + name + ">");
    }
    fs::path LastReplay(const std::string& data) const { return ReplayShelf(m_folder / data).LastPath(); }

    /// Records a run with `arguments`, plays its kept replay back in a data folder that holds the
    /// progress the recording started from, and returns both traces.
    std::pair<std::string, std::string> RecordAndReplay(std::vector<std::string> arguments) {
        // The copy must be taken before the recording runs, as that run changes the progress. With
        // no recording folder yet, the playback starts without one too, as on a first launch.
        fs::remove_all(m_folder / "playback");
        if (fs::exists(m_folder / "recording")) {
            fs::copy(m_folder / "recording", m_folder / "playback", fs::copy_options::recursive);
        }
        arguments.insert(arguments.end(), {"--trace", (m_folder / "recorded.jsonl").string()});
        EXPECT_EQ(Play(arguments, "recording"), 0);
        EXPECT_TRUE(fs::exists(LastReplay("recording")));
        // None of the recording's own arguments are passed on: seed, level and steering have to
        // come out of the replay file.
        EXPECT_EQ(Play({"--replay", LastReplay("recording").string(), "--trace",
                        (m_folder / "replayed.jsonl").string()},
                       "playback"),
                  0);
        return {Trace("recorded.jsonl"), Trace("replayed.jsonl")};
    }

    /// Records an autopilot run of level 1 in `data` and returns its replay as the game kept it.
    Replay RecordRun(const std::string& data) {
        // Eight seconds are enough for a run that scores and for the autopilot to write its end
        // note; tests that forge the result rely on both.
        EXPECT_EQ(Play({"--seed", "2", "--level", "1", "--autopilot", "--max-seconds", "8"}, data), 0);
        eng::Result<Replay> replay = ReplayShelf::Load(LastReplay(data));
        EXPECT_TRUE(replay) << replay.Message();
        // A failed load is already noted above; the caller then goes on with a default Replay, so
        // a test that needs real contents has to assert them itself.
        return std::move(replay).ValueOr(Replay());
    }
    fs::path Write(const std::string& name, const Replay& replay) const {
        EXPECT_TRUE(eng::AtomicFile::Write(m_folder / name, replay.ToText(), false));
        return m_folder / name;
    }

    fs::path m_folder;
    std::string m_runErrors;
    int m_startExitCode = 0;
};

TEST_F(ReplayRun, AutopilotRunsReplayToTheSameTrace) {
    struct Case {
        const char* seed;
        const char* level;
    };
    for (const Case& run : {Case{"3", "1"}, Case{"11", "2"}, Case{"42", "3"}}) {
        SCOPED_TRACE(std::string("seed ") + run.seed + ", level " + run.level);
        // Each case begins as a first launch. The last one, seed 42 on level 3, stays on disk and
        // is the run altered after the loop.
        fs::remove_all(m_folder / "recording");
        const auto [recorded, replayed] =
            RecordAndReplay({"--seed", run.seed, "--level", run.level, "--autopilot", "--max-seconds", "20"});
        // Two traces could also agree because nothing was played; this makes sure that the player
        // was in them.
        EXPECT_NE(recorded.find("\"event\":\"player_state\""), std::string::npos);
        EXPECT_EQ(recorded, replayed);
    }
    // The playback is steered by the file alone: without the recorded touches the run goes elsewhere.
    eng::Result<Replay> untouched = ReplayShelf::Load(LastReplay("recording"));
    ASSERT_TRUE(untouched) << untouched.Message();
    // Keeps the first two pointer entries and drops the rest. There must be at least two, or the
    // iterator would point past the end.
    untouched->pointers.erase(untouched->pointers.begin() + 2, untouched->pointers.end());
    ASSERT_TRUE(eng::AtomicFile::Write(m_folder / "untouched.json", untouched->ToText(), false));
    fs::remove_all(m_folder / "playback");
    EXPECT_EQ(Play({"--replay", (m_folder / "untouched.json").string(), "--trace",
                    (m_folder / "untouched.jsonl").string()},
                   "playback"),
              GameApp::kRefusedReplayExitCode)
        << "the run it gives is not the one the file claims";
    EXPECT_NE(Trace("untouched.jsonl"), Trace("recorded.jsonl"));
}

TEST_F(ReplayRun, AnEndlessRunReplaysAsTheEndlessClimb) {
    const auto [recorded, replayed] = RecordAndReplay({"--seed", "6", "--endless", "--autopilot"});
    EXPECT_NE(recorded.find("\"endless\":true"), std::string::npos);
    // No `--max-seconds` is given here, so the run is expected to reach an end of its own.
    EXPECT_NE(recorded.find("\"event\":\"run_end\""), std::string::npos);
    EXPECT_EQ(recorded, replayed);
    const eng::Result<Replay> kept = ReplayShelf::Load(LastReplay("recording"));
    ASSERT_TRUE(kept) << kept.Message();
    EXPECT_TRUE(kept->endless);
    // The path is built from the level the replay itself names, so the check looks where a normal
    // run of that level would have been kept.
    EXPECT_FALSE(fs::exists(ReplayShelf(m_folder / "recording").BestPath(kept->level)))
        << "an endless run is no level's best";
}

/// The trace's platform lines without their moments, which are the layout: when a platform is
/// placed depends on how fast the player climbs, where it is placed must not.
std::vector<std::string> PlatformLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream stream(trace);
    for (std::string line; std::getline(stream, line);) {
        // Cuts off what stands before the event's name. A line such as
        // {"t":1.5,"frame":90,"event":"platform_spawned","x":2} is kept from "event" on, so the
        // same platform placed at another moment gives the same text.
        const std::size_t event = line.find("\"event\":\"platform_spawned\"");
        if (event != std::string::npos) {
            lines.push_back(line.substr(event));
        }
    }
    return lines;
}

TEST_F(ReplayRun, ADailyClimbReplaysAndItsLayoutIsTheDaysWhateverTheSeed) {
    const auto [recorded, replayed] =
        RecordAndReplay({"--seed", "6", "--daily", "2027-01-04", "--autopilot", "--max-seconds", "20"});
    // `--daily` alone makes the session endless with level 0, while the seed given is still
    // reported. The match is on plain text, so it also holds the fields to this order.
    EXPECT_NE(recorded.find("\"event\":\"session\",\"seed\":6,\"level\":0,\"autopilot\":true,"
                            "\"maxSeconds\":20.0,\"endless\":true,\"daily\":\"2027-01-04\""),
              std::string::npos)
        << recorded.substr(0, 300);
    EXPECT_EQ(recorded, replayed);
    const eng::Result<std::optional<Replay>> kept =
        ReplayShelf(m_folder / "recording").FindDaily("2027-01-04");
    // Two separate questions: whether the shelf could be searched without an error, and on the
    // next line whether it found a replay for that day.
    ASSERT_TRUE(kept) << kept.Message();
    ASSERT_TRUE(*kept);
    EXPECT_EQ((*kept)->daily, "2027-01-04");

    const std::string otherSeed = (m_folder / "other-seed.jsonl").string();
    // A data folder of its own, another seed and 5 seconds instead of 20: the date is what the two
    // runs share.
    ASSERT_EQ(Play({"--seed", "7", "--daily", "2027-01-04", "--autopilot", "--max-seconds", "5", "--trace",
                    otherSeed},
                   "other-seed"),
              0);
    const std::vector<std::string> layout = PlatformLines(Trace("other-seed.jsonl"));
    // A comparison of very few platforms would prove little, so the short run has to place more
    // than 10.
    ASSERT_GT(layout.size(), 10u);
    const std::vector<std::string> first = PlatformLines(recorded);
    // Needed before the range below is built, as `first.begin() + layout.size()` must not go past
    // the end.
    ASSERT_GE(first.size(), layout.size());
    // The shorter run places fewer platforms, so its layout is compared with the same number from
    // the start of the longer one: 15 platforms against the first 15, for instance.
    EXPECT_EQ(
        std::vector<std::string>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(layout.size())),
        layout);
}

TEST_F(ReplayRun, ADaysReplayIsKeptAsLongAsItsRecordAndNoLonger) {
    // Eight days long past, whatever today is: the first is the farthest from it.
    for (int day = 1; day <= 8; ++day) {
        // The zero is written by hand, so this gives a proper date for days 1 to 9 only.
        const std::string date = "2001-01-0" + std::to_string(day);
        ASSERT_EQ(Play({"--daily", date, "--autopilot", "--max-seconds", "8"}, "days"), 0) << date;
    }
    const ReplayShelf shelf(m_folder / "days");
    // Seven of the eight days remain. The dropped one has to go from two places, its replay file
    // here and its record in prefs.json below, so that neither outlives the other.
    EXPECT_FALSE(fs::exists(shelf.DailyPath("2001-01-01")));
    for (int day = 2; day <= 8; ++day) {
        EXPECT_TRUE(fs::exists(shelf.DailyPath("2001-01-0" + std::to_string(day)))) << day;
    }
    const std::string stored = eng::AtomicFile::Read(m_folder / "days" / "prefs.json").value_or("");
    EXPECT_EQ(stored.find("2001-01-01"), std::string::npos) << stored;
    EXPECT_NE(stored.find("2001-01-02"), std::string::npos) << stored;
}

TEST_F(ReplayRun, TiltRunReplaysToTheSameTrace) {
    // Run first so that the tilt controls are already chosen and stored in `recording`;
    // `RecordAndReplay` then copies that progress for the playback.
    ASSERT_EQ(Play({"--script", (kScripts / "confirm_tilt.jsonl").string()}, "recording"), 0);
    const auto [recorded, replayed] =
        RecordAndReplay({"--seed", "7", "--level", "1", "--script", (kScripts / "tilt_run.jsonl").string()});
    EXPECT_EQ(recorded, replayed);
    const eng::Result<Replay> replay = ReplayShelf::Load(LastReplay("recording"));
    ASSERT_TRUE(replay) << replay.Message();
    EXPECT_EQ(replay->controlType, static_cast<int>(MobileControlType::Rotate));
    // Shows that tilt readings reached the file; without them the traces could match on a run that
    // was never tilted.
    EXPECT_GE(replay->tilt.size(), 4u);
    EXPECT_NE(recorded.find("calibrat"), std::string::npos) << "the run was never calibrated";
}

/// Script text: a launch from the menu into level 1's control choice, open and settled.
const std::string kToLevelOnesControls = R"({"waitFor": "LevelButton"}
{"tap": "LevelButton"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
)";

/// Script text: a first launch that chooses `choices` (script lines) in level 1's controls,
/// confirms them and quits.
std::string ChooseControls(const std::string& choices) {
    // `choices` is pasted between script lines, so it has to end with a line break, or its last
    // command would share a line with the tap on ControlConfirm.
    return kToLevelOnesControls + choices + R"({"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"quit": true}
)";
}

/// Script text: level 1 (`--level 1`) played, then `steps`, then quit.
std::string PlayLevel(const std::string& steps) {
    // Never goes through the level menu, so the caller must pass `--level`. `steps` has to end
    // with a line break, as the quit command follows directly.
    return R"({"waitFor": "PlayButton"}
{"tap": "PlayButton"}
)" + steps +
           R"({"quit": true}
)";
}

TEST_F(ReplayRun, EverySteeringModeReplaysToTheSameTrace) {
    struct Case {
        const char* mode;
        SteerStyle style;
        std::string steps;
    };
    const Case cases[] = {
        {"Tap", SteerStyle::HoldFree, R"({"tap": "LeftControl"}
{"wait": 0.6}
{"tap": "RightControl"}
{"wait": 0.9}
{"tap": "RightControl"}
{"wait": 1.0}
)"},
        {"OneSwitch", SteerStyle::OneSwitch, R"({"tap": "SwitchControl"}
{"wait": 0.4}
{"tap": "SwitchControl"}
{"wait": 0.8}
{"tap": "SwitchControl"}
{"wait": 1.0}
)"},
        {"TiltAim", SteerStyle::Position, R"({"tilt": 0.3}
{"wait": 1.0}
{"tilt": -0.45}
{"wait": 1.0}
{"tilt": 0.1}
{"wait": 1.0}
)"},
    };
    // Raised by one per case, so the three modes play seeds 11, 12 and 13.
    std::uint32_t seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A confirmed control choice is not asked for again, so a folder left by the previous mode
        // would keep the next choice script waiting for its dialog.
        fs::remove_all(m_folder / "recording");
        const fs::path choice = m_folder / "choice.jsonl";
        const fs::path script = m_folder / "script.jsonl";
        // The line is put together around the mode's name: "Tap" gives {"tap": "ControlTap"}, and
        // "OneSwitch" gives {"tap": "ControlOneSwitch"}. A mode's name must therefore match the
        // end of its button's name.
        ASSERT_TRUE(eng::AtomicFile::Write(
            choice, ChooseControls(R"({"tap": "Control)" + std::string(c.mode) + "\"}\n"), false));
        ASSERT_TRUE(eng::AtomicFile::Write(script, PlayLevel(c.steps), false));
        // The choice is made in a launch of its own and carried over by the progress on disk; the
        // recorded run then starts straight on level 1.
        ASSERT_EQ(Play({"--script", choice.string()}, "recording"), 0);
        const auto [recorded, replayed] =
            RecordAndReplay({"--seed", std::to_string(seed++), "--level", "1", "--script", script.string()});
        EXPECT_EQ(recorded, replayed);
        EXPECT_NE(recorded.find("\"landing\""), std::string::npos) << "the run never bounced";
        const eng::Result<Replay> replay = ReplayShelf::Load(LastReplay("recording"));
        ASSERT_TRUE(replay) << replay.Message();
        // Choosing another way to steer does not count as help, unlike a lower speed or the
        // steering assist.
        EXPECT_FALSE(replay->IsAssisted());
        EXPECT_EQ(replay->steerStyle, static_cast<int>(c.style));
    }
}

TEST_F(ReplayRun, RunWithAPauseReplaysToTheSameTrace) {
    const auto [recorded, replayed] =
        RecordAndReplay({"--seed", "5", "--level", "2", "--autopilot", "--max-seconds", "15", "--script",
                         (kScripts / "pause_run.jsonl").string()});
    EXPECT_NE(recorded.find("\"kind\":\"Pause (4)\""), std::string::npos) << "the run was never paused";
    EXPECT_EQ(recorded, replayed);
}

/// The lines of the last run of a trace (from its last "run_start"), without their times and
/// without the saves, whose size follows the progress of earlier runs.
std::vector<eng::Json> LastRunEvents(const std::string& trace) {
    // Stays empty until the first "run_start", and for a trace without one. The placeholder that
    // `Trace` gives for a missing file is no JSON and also yields an empty list, so callers check
    // the size before they compare.
    std::vector<eng::Json> events;
    std::istringstream lines(trace);
    for (std::string text; std::getline(lines, text);) {
        // With exceptions switched off, a line that does not parse comes back as a non-object and
        // its event reads as empty.
        eng::Json line = eng::Json::parse(text, nullptr, false);
        const std::string event = line.is_object() ? line.value("event", "") : "";
        // Starting over at each "run_start" leaves the last run: start, landing, run_end, start,
        // landing comes out as start, landing.
        if (event == "run_start") {
            events.clear();
        }
        // While the list is empty, "run_start" is the one event let in, which skips the menu lines
        // before the run.
        if (event == "save" || event == "coins" || (events.empty() && event != "run_start")) {
            continue;
        }
        // The same run may begin later in one trace than in the other, after more time in the
        // menu, so its moments would differ though its events do not.
        line.erase("t");
        line.erase("frame");
        events.push_back(std::move(line));
    }
    return events;
}

TEST_F(ReplayRun, ARunStartedFromABusyMenuAfterAnEarlierRunReplaysInAnEmptyFolder) {
    ASSERT_EQ(Play({"--seed", "9", "--script", (kScripts / "menu_two_runs.jsonl").string(), "--trace",
                    (m_folder / "recorded.jsonl").string()},
                   "recording"),
              0);
    // This folder has none of the progress the earlier run left in `recording`, so anything the
    // second run took from it has to be in the replay.
    EXPECT_EQ(Play({"--replay", LastReplay("recording").string(), "--trace",
                    (m_folder / "replayed.jsonl").string()},
                   "empty"),
              0);
    const std::vector<eng::Json> recorded = LastRunEvents(Trace("recorded.jsonl"));
    ASSERT_GT(recorded.size(), 30u);
    EXPECT_EQ(recorded.front().value("event", ""), "run_start");
    const std::vector<eng::Json> replayed = LastRunEvents(Trace("replayed.jsonl"));
    // Both lists are read by the same index below, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(replayed[i], recorded[i]) << "event " << i;
    }
}

TEST_F(ReplayRun, ReplayOfAnotherVersionOrContentIsRefused) {
    ASSERT_EQ(Play({"--seed", "2", "--level", "1", "--autopilot", "--max-seconds", "3"}, "recording"), 0);
    const eng::Result<Replay> recorded = ReplayShelf::Load(LastReplay("recording"));
    ASSERT_TRUE(recorded) << recorded.Message();
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* reason;
    };
    // Each change touches one field and leaves the rest of a good recording as it was, so the
    // refusal can be put down to that field.
    const Case cases[] = {
        {"version", [](Replay& r) { r.version = "0.0.1"; }, "recorded by version 0.0.1"},
        {"content", [](Replay& r) { r.contentStamp = "0123456789abcdef"; }, "other content"},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        Replay altered = *recorded;
        change.change(altered);
        const fs::path file = m_folder / "altered.json";
        ASSERT_TRUE(eng::AtomicFile::Write(file, altered.ToText(), false));
        std::string startError;
        // Refused before anything is played: -1 means that Start failed, and the reason is then in
        // what it printed.
        EXPECT_EQ(Play({"--replay", file.string()}, "playback", &startError), -1);
        EXPECT_EQ(m_startExitCode, GameApp::kRefusedReplayExitCode);
        EXPECT_NE(startError.find(change.reason), std::string::npos) << startError;
    }
}

TEST_F(ReplayRun, DamagedKeptReplayIsIgnoredAndTheGameStarts) {
    const fs::path best = ReplayShelf(m_folder / "data").BestPath(1);
    // The game has not run in this folder yet, so the place for the best does not exist until it
    // is made here.
    fs::create_directories(best.parent_path());
    // JSON that breaks off in the middle of a field, as a half-written file would.
    ASSERT_TRUE(eng::AtomicFile::Write(best, "{\"replay\": 1, \"version\": ", false));
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    EXPECT_EQ(Play({"--seed", "4", "--level", "1", "--autopilot", "--max-seconds", "3"}, "data"), 0);
    eng::Log::RemoveSink(sink);
    // Exactly one, so another warning from the run, or the same one given twice, fails the test as
    // well.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ignoring"), std::string::npos) << warnings[0];
    // The run that followed took the damaged file's place.
    const eng::Result<Replay> kept = ReplayShelf::Load(best);
    EXPECT_TRUE(kept) << kept.Message();
}

TEST_F(ReplayRun, AReplayThatCannotBePlayedOrDoesNotHoldExitsWithTwoAndTheReason) {
    const Replay recorded = RecordRun("recording");
    ASSERT_GT(recorded.score, 0);
    // The cases below change the end note through `notes.back()`, which is right only while the
    // end is the last of the two.
    ASSERT_EQ(recorded.notes.size(), 2u) << "the autopilot's tap and end";
    struct Case {
        const char* what;
        void (*forge)(Replay&);
        const char* reason;
    };
    const Case cases[] = {
        {"a claimed score", [](Replay& r) { r.score = 5000; },
         "claims a score of 5000; its playback reaches"},
        {"a second run_end",
         [](Replay& r) {
             r.notes.push_back({r.frames, "run_end", {{"score", 5000}}});
         },
         "\"run_end\""},
        {"the end note's score", [](Replay& r) { r.notes.back().fields["score"] = 5000; },
         "end note claims a score of 5000"},
        {"a ghost the run never walked",
         [](Replay& r) {
             GhostTrack higher;
             // Every point is lifted by 5 and the number of steps stays the same, so the path can
             // be told from the real one by its positions alone.
             for (std::size_t step = 0; step < r.ghost.Steps(); ++step) {
                 higher.Add(r.ghost.At(step) + eng::Vec2{0.0f, 5.0f});
             }
             r.ghost = higher;
         },
         "not the path its playback's character took"},
        {"a level the content does not have", [](Replay& r) { r.level = 99; },
         "level 99; the levels are 1 to"},
        {"a character the content does not have", [](Replay& r) { r.character = 99; }, "character 99"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Replay forged = recorded;
        test.forge(forged);
        std::string startError;
        // A replay refused at the start leaves this untouched, and the search for the reason would
        // then read the text of the case before.
        m_runErrors.clear();
        const int exitCode =
            Play({"--replay", Write("forged.json", forged).string()}, "playback", &startError);
        // A replay may be refused at the start, where Play returns -1 and the code is in
        // `m_startExitCode`, or by the run, whose own exit code is returned. Either way the code
        // has to be the same.
        EXPECT_EQ(exitCode == -1 ? m_startExitCode : exitCode, GameApp::kRefusedReplayExitCode) << startError;
        // The reason is searched for in both texts, as where it is printed depends on when the
        // replay is refused.
        EXPECT_NE((startError + m_runErrors).find(test.reason), std::string::npos)
            << startError << m_runErrors;
    }
}

TEST_F(ReplayRun, AForgedBestIsSetAsideAtTheNextStartAndARealOneIsKept) {
    const Replay real = RecordRun("data");
    const ReplayShelf shelf(m_folder / "data");
    ASSERT_TRUE(shelf.IsTrusted(1));

    // Dropped over the best while the game was not running.
    Replay forged = real;
    forged.score = 5000;
    ASSERT_TRUE(eng::AtomicFile::Write(shelf.BestPath(1), forged.ToText(), false));
    std::vector<std::string> warnings;
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    // No replay is asked for: an ordinary start of three frames is enough to have the kept best
    // played back and judged.
    EXPECT_EQ(Play({"--frames", "3"}, "data"), 0);
    eng::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("claims a score of 5000; its playback reaches " + std::to_string(real.score)),
              std::string::npos)
        << warnings[0];
    const eng::Result<Replay> refused = ReplayShelf::Load(shelf.RefusedPath(1));
    ASSERT_TRUE(refused) << refused.Message();
    EXPECT_EQ(refused->score, 5000) << "set aside, not lost";
    // The refused file was moved, not copied, so level 1 is left without a best until a run or a
    // file takes the place.
    EXPECT_FALSE(fs::exists(shelf.BestPath(1)));

    // The real run, its trust forgotten, is played back at the next start and kept.
    ASSERT_TRUE(eng::AtomicFile::Write(shelf.BestPath(1), real.ToText(), false));
    // Without this file the shelf no longer knows that the best was checked, which forces another
    // playback at the next start.
    fs::remove(shelf.BestPath(1).parent_path() / "trusted.json");
    EXPECT_EQ(Play({"--frames", "3"}, "data"), 0);
    EXPECT_TRUE(shelf.IsTrusted(1));
    const std::optional<Replay> best = shelf.Best(1);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->score, real.score);
}

TEST_F(ReplayRun, AReplayRecordedAfterAnHourInTheMenuPlays) {
    Replay late = RecordRun("recording");
    // An hour of frames in the menu, past the frame cap an unattended run has from its boot.
    late.startFrame += 60ull * 60ull * 60ull;
    EXPECT_EQ(
        Play({"--replay", Write("late.json", late).string(), "--trace", (m_folder / "late.jsonl").string()},
             "playback"),
        0)
        << m_runErrors;
    // Exit 0: every recorded frame played, to the recorded score.
    EXPECT_NE(Trace("late.jsonl").find("\"event\":\"autopilot_end\""), std::string::npos);
}

TEST_F(ReplayRun, APlaybackLeavesTheProgressAsItWas) {
    Replay recorded = RecordRun("data");
    const fs::path prefs = m_folder / "data" / "prefs.json";
    const std::optional<std::string> before = eng::AtomicFile::Read(prefs);
    ASSERT_TRUE(before);
    // Lists names, not contents; prefs.json is compared by its text as well. Sorted because a
    // directory is read in no fixed order, and two listings of the same files could otherwise
    // differ.
    const auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder / "data")) {
            names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> filesBefore = listing();
    Replay otherCharacter = recorded;
    otherCharacter.character = 3; // not owned in that progress
    for (const Replay& replay : {recorded, otherCharacter}) {
        SCOPED_TRACE("character " + std::to_string(replay.character));
        // The exit code is not looked at, since the folder has to stay as it was however the
        // playback ends. The replay file is written beside `data`, so it does not show up in the
        // listing.
        Play({"--replay", Write("replay.json", replay).string()}, "data");
        EXPECT_EQ(eng::AtomicFile::Read(prefs), before);
        EXPECT_EQ(listing(), filesBefore);
    }
}

TEST_F(ReplayRun, ASlowerGameSpeedPlaysTheSameRunStepForStep) {
    const fs::path script = m_folder / "script.jsonl";
    ASSERT_TRUE(eng::AtomicFile::Write(script, PlayLevel(R"({"press": "RightControl"}
{"wait": 0.2}
{"release": "RightControl"}
{"wait": 3}
)"),
                                       false));
    std::vector<std::vector<eng::Json>> runs;
    // The name serves three times: as the button to tap, as the data folder and as the trace's
    // file name, which keeps the two speeds apart on disk.
    for (const char* speed : {"ControlSpeed100", "ControlSpeed60"}) {
        SCOPED_TRACE(speed);
        const fs::path choice = m_folder / "choice.jsonl";
        ASSERT_TRUE(eng::AtomicFile::Write(
            choice, ChooseControls(R"({"tap": ")" + std::string(speed) + "\"}\n"), false));
        // The first launch stores the speed, and the second, in the same folder, plays with it.
        // Seed, level and script are the same for both speeds.
        ASSERT_EQ(Play({"--script", choice.string()}, speed), 0);
        const fs::path trace = m_folder / (std::string(speed) + ".jsonl");
        ASSERT_EQ(
            Play({"--seed", "4", "--level", "1", "--script", script.string(), "--trace", trace.string()},
                 speed),
            0);
        runs.push_back(LastRunEvents(Trace(trace.filename().string())));
        // Two empty lists would pass the comparison after the loop without a single step having
        // been compared.
        ASSERT_FALSE(runs.back().empty());
        for (eng::Json& line : runs.back()) {
            line.erase("assists"); // the run's end says which it used
        }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_EQ(runs[0][i], runs[1][i]) << "only the wall clock runs slower: line " << i;
    }
    const eng::Result<Replay> slow = ReplayShelf::Load(LastReplay("ControlSpeed60"));
    ASSERT_TRUE(slow) << slow.Message();
    // The lower speed is on record as an assist even though the run's events are the same as at
    // full speed.
    EXPECT_EQ(slow->assists, std::vector<std::string>{"speed60"});
}

TEST_F(ReplayRun, AnAssistedRunReplaysFromItsRecordedNudgesAndIsMarkedAndKeptApart) {
    // The level's best first: unassisted, never played, the control choice left unconfirmed.
    const fs::path first = m_folder / "first.jsonl";
    ASSERT_TRUE(eng::AtomicFile::Write(first, kToLevelOnesControls + R"({"key": "Back"}
{"waitFor": "PlayButton"}
{"quit": true}
)",
                                       false));
    // Leaves a replay as level 1's best in `recording`, which the assisted run later has to beat
    // in points without replacing it.
    ASSERT_EQ(Play({"--script", first.string()}, "recording"), 0);
    // From the menu, with the help chosen in that run's own control choice (asked again, as it was
    // never confirmed): the playback replays those taps from the settings the run began with. No
    // hand on the controls at all: whatever steers is the assist.
    const fs::path script = m_folder / "script.jsonl";
    ASSERT_TRUE(eng::AtomicFile::Write(script, kToLevelOnesControls + R"({"tap": "ControlSpeed60"}
{"tap": "ControlAssist"}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"wait": 5}
{"quit": true}
)",
                                       false));
    // `recording` already exists here, so the playback gets a copy of the progress as the first
    // launch left it, before any help was chosen.
    const auto [recorded, replayed] = RecordAndReplay({"--seed", "3", "--script", script.string()});
    EXPECT_EQ(LastRunEvents(recorded), LastRunEvents(replayed));
    const eng::Result<Replay> replay = ReplayShelf::Load(LastReplay("recording"));
    ASSERT_TRUE(replay) << replay.Message();
    // Lists the help that was in use, whereas `gameSpeed` and `assistedSteering` below keep the
    // settings from before the taps. A playback needs those earlier settings, because it makes the
    // same taps again.
    EXPECT_EQ(replay->assists, (std::vector<std::string>{"speed60", "steering"}));
    EXPECT_EQ(replay->gameSpeed, 100) << "the run began at full speed";
    EXPECT_FALSE(replay->assistedSteering);
    ASSERT_FALSE(replay->nudges.empty()) << "the assist never steered";
    const ReplayShelf shelf(m_folder / "recording");
    const std::optional<Replay> best = shelf.Best(1);
    ASSERT_TRUE(best);
    EXPECT_FALSE(best->IsAssisted()) << "an assisted run never takes the level's best";
    EXPECT_GT(replay->score, best->score) << "not even with more points";
    const eng::Result<Replay> apart = ReplayShelf::Load(shelf.AssistedBestPath(1));
    ASSERT_TRUE(apart) << apart.Message();
    // The run is kept in two places, as the last replay and as the level's assisted best, and both
    // must hold the same text.
    EXPECT_EQ(apart->ToText(), replay->ToText());

    // The playback steers with the file's nudges, not a judgement of its own: without them the
    // same taps play another run.
    Replay unnudged = *replay;
    unnudged.nudges.clear();
    fs::remove_all(m_folder / "playback");
    // The exit code is left unread, as a run without its nudges need not reach what the file
    // claims; the trace is what counts.
    Play({"--replay", Write("unnudged.json", unnudged).string(), "--trace",
          (m_folder / "unnudged.jsonl").string()},
         "playback");
    EXPECT_NE(LastRunEvents(Trace("unnudged.jsonl")), LastRunEvents(recorded));
}

} // namespace
} // namespace Torvik::Aeloria
