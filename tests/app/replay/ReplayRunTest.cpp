#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/ReplayShelf.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

/// A scratch folder per test, removed afterwards.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("aeloria-replay-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Runs the game headless with `arguments`, nothing drawn, its progress in `data` below the
    /// scratch folder; returns the exit code, or -1 when the game did not start.
    int Play(std::vector<std::string> arguments, const std::string& data, std::string* startError = nullptr) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", (m_folder / data).string(),
                                           "--content", AELORIA_CONTENT_DIR});
        CommandLineResult commandLine = CommandLine::Parse(arguments);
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
        const bool started = game.Start();
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        if (!started) {
            if (startError) {
                *startError = stderrText;
            }
            return -1;
        }
        return game.Run();
    }

    std::string Trace(const std::string& name) const {
        return eng::AtomicFile::Read(m_folder / name).value_or("<no trace " + name + ">");
    }
    fs::path LastReplay(const std::string& data) const { return ReplayShelf(m_folder / data).LastPath(); }

    /// Records a run with `arguments`, plays its kept replay back in a data folder that holds the
    /// progress the recording started from, and returns both traces.
    std::pair<std::string, std::string> RecordAndReplay(std::vector<std::string> arguments) {
        fs::remove_all(m_folder / "playback");
        if (fs::exists(m_folder / "recording")) {
            fs::copy(m_folder / "recording", m_folder / "playback", fs::copy_options::recursive);
        }
        arguments.insert(arguments.end(), {"--trace", (m_folder / "recorded.jsonl").string()});
        EXPECT_EQ(Play(arguments, "recording"), 0);
        EXPECT_TRUE(fs::exists(LastReplay("recording")));
        EXPECT_EQ(Play({"--replay", LastReplay("recording").string(), "--trace",
                        (m_folder / "replayed.jsonl").string()},
                       "playback"),
                  0);
        return {Trace("recorded.jsonl"), Trace("replayed.jsonl")};
    }

    fs::path m_folder;
};

TEST_F(ReplayRun, AutopilotRunsReplayToTheSameTrace) {
    struct Case {
        const char* seed;
        const char* level;
    };
    for (const Case& run : {Case{"3", "1"}, Case{"11", "2"}, Case{"42", "3"}}) {
        SCOPED_TRACE(std::string("seed ") + run.seed + ", level " + run.level);
        fs::remove_all(m_folder / "recording");
        const auto [recorded, replayed] =
            RecordAndReplay({"--seed", run.seed, "--level", run.level, "--autopilot", "--max-seconds", "20"});
        EXPECT_NE(recorded.find("\"event\":\"player_state\""), std::string::npos);
        EXPECT_EQ(recorded, replayed);
    }
    // The playback is steered by the file alone: without the recorded touches the run goes elsewhere.
    std::string error;
    std::optional<Replay> untouched = ReplayShelf::Load(LastReplay("recording"), error);
    ASSERT_TRUE(untouched) << error;
    untouched->pointers.erase(untouched->pointers.begin() + 2, untouched->pointers.end());
    ASSERT_EQ(eng::AtomicFile::Write(m_folder / "untouched.json", untouched->ToText(), false), "");
    fs::remove_all(m_folder / "playback");
    EXPECT_EQ(Play({"--replay", (m_folder / "untouched.json").string(), "--trace",
                    (m_folder / "untouched.jsonl").string()},
                   "playback"),
              0);
    EXPECT_NE(Trace("untouched.jsonl"), Trace("recorded.jsonl"));
}

TEST_F(ReplayRun, AnEndlessRunReplaysAsTheEndlessClimb) {
    const auto [recorded, replayed] = RecordAndReplay({"--seed", "6", "--endless", "--autopilot"});
    EXPECT_NE(recorded.find("\"endless\":true"), std::string::npos);
    EXPECT_NE(recorded.find("\"event\":\"run_end\""), std::string::npos);
    EXPECT_EQ(recorded, replayed);
    std::string error;
    const std::optional<Replay> kept = ReplayShelf::Load(LastReplay("recording"), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(kept->endless);
    EXPECT_FALSE(fs::exists(ReplayShelf(m_folder / "recording").BestPath(kept->level)))
        << "an endless run is no level's best";
}

TEST_F(ReplayRun, TiltRunReplaysToTheSameTrace) {
    ASSERT_EQ(Play({"--script", (kScripts / "confirm_tilt.jsonl").string()}, "recording"), 0);
    const auto [recorded, replayed] =
        RecordAndReplay({"--seed", "7", "--level", "1", "--script", (kScripts / "tilt_run.jsonl").string()});
    EXPECT_EQ(recorded, replayed);
    std::string error;
    const std::optional<Replay> replay = ReplayShelf::Load(LastReplay("recording"), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->controlType, static_cast<int>(MobileControlType::Rotate));
    EXPECT_GE(replay->tilt.size(), 4u);
    EXPECT_NE(recorded.find("calibrat"), std::string::npos) << "the run was never calibrated";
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
    std::vector<eng::Json> events;
    std::istringstream lines(trace);
    for (std::string text; std::getline(lines, text);) {
        eng::Json line = eng::Json::parse(text, nullptr, false);
        const std::string event = line.is_object() ? line.value("event", "") : "";
        if (event == "run_start") {
            events.clear();
        }
        if (event == "save" || event == "coins" || (events.empty() && event != "run_start")) {
            continue;
        }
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
    EXPECT_EQ(Play({"--replay", LastReplay("recording").string(), "--trace",
                    (m_folder / "replayed.jsonl").string()},
                   "empty"),
              0);
    const std::vector<eng::Json> recorded = LastRunEvents(Trace("recorded.jsonl"));
    ASSERT_GT(recorded.size(), 30u);
    EXPECT_EQ(recorded.front().value("event", ""), "run_start");
    const std::vector<eng::Json> replayed = LastRunEvents(Trace("replayed.jsonl"));
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(replayed[i], recorded[i]) << "event " << i;
    }
}

TEST_F(ReplayRun, ReplayOfAnotherVersionOrContentIsRefused) {
    ASSERT_EQ(Play({"--seed", "2", "--level", "1", "--autopilot", "--max-seconds", "3"}, "recording"), 0);
    std::string error;
    const std::optional<Replay> recorded = ReplayShelf::Load(LastReplay("recording"), error);
    ASSERT_TRUE(recorded) << error;
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* reason;
    };
    const Case cases[] = {
        {"version", [](Replay& r) { r.version = "0.0.1"; }, "recorded by version 0.0.1"},
        {"content", [](Replay& r) { r.contentStamp = "0123456789abcdef"; }, "other content"},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.what);
        Replay altered = *recorded;
        change.change(altered);
        const fs::path file = m_folder / "altered.json";
        ASSERT_EQ(eng::AtomicFile::Write(file, altered.ToText(), false), "");
        std::string startError;
        EXPECT_EQ(Play({"--replay", file.string()}, "playback", &startError), -1);
        EXPECT_NE(startError.find(change.reason), std::string::npos) << startError;
    }
}

TEST_F(ReplayRun, DamagedKeptReplayIsIgnoredAndTheGameStarts) {
    const fs::path best = ReplayShelf(m_folder / "data").BestPath(1);
    fs::create_directories(best.parent_path());
    ASSERT_EQ(eng::AtomicFile::Write(best, "{\"replay\": 1, \"version\": ", false), "");
    std::vector<std::string> warnings;
    const int sink = eng::Log::AddSink([&](eng::LogLevel level, std::string_view message) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    EXPECT_EQ(Play({"--seed", "4", "--level", "1", "--autopilot", "--max-seconds", "3"}, "data"), 0);
    eng::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ignoring"), std::string::npos) << warnings[0];
    // The run that followed took the damaged file's place.
    std::string error;
    EXPECT_TRUE(ReplayShelf::Load(best, error)) << error;
}

} // namespace
} // namespace Torvik::Aeloria
