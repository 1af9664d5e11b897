#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/ReplayShelf.h"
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

/// The trace's platform lines, which are the layout.
std::vector<std::string> PlatformLines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream stream(trace);
    for (std::string line; std::getline(stream, line);) {
        if (line.find("\"event\":\"platform_spawned\"") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(ReplayRun, ADailyClimbReplaysAndItsLayoutIsTheDaysWhateverTheSeed) {
    const auto [recorded, replayed] =
        RecordAndReplay({"--seed", "6", "--daily", "2027-01-04", "--autopilot", "--max-seconds", "20"});
    EXPECT_NE(recorded.find("\"event\":\"session\",\"seed\":6,\"level\":0,\"autopilot\":true,"
                            "\"maxSeconds\":20.0,\"endless\":true,\"daily\":\"2027-01-04\""),
              std::string::npos)
        << recorded.substr(0, 300);
    EXPECT_EQ(recorded, replayed);
    std::string error;
    const std::optional<Replay> kept = ReplayShelf(m_folder / "recording").FindDaily("2027-01-04", error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->daily, "2027-01-04");

    const std::string otherSeed = (m_folder / "other-seed.jsonl").string();
    ASSERT_EQ(Play({"--seed", "7", "--daily", "2027-01-04", "--autopilot", "--max-seconds", "5", "--trace",
                    otherSeed},
                   "other-seed"),
              0);
    const std::vector<std::string> layout = PlatformLines(Trace("other-seed.jsonl"));
    ASSERT_GT(layout.size(), 10u);
    const std::vector<std::string> first = PlatformLines(recorded);
    ASSERT_GE(first.size(), layout.size());
    EXPECT_EQ(
        std::vector<std::string>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(layout.size())),
        layout);
}

TEST_F(ReplayRun, ADaysReplayIsKeptAsLongAsItsRecordAndNoLonger) {
    // Eight days long past, whatever today is: the first is the farthest from it.
    for (int day = 1; day <= 8; ++day) {
        const std::string date = "2001-01-0" + std::to_string(day);
        ASSERT_EQ(Play({"--daily", date, "--autopilot", "--max-seconds", "8"}, "days"), 0) << date;
    }
    const ReplayShelf shelf(m_folder / "days");
    EXPECT_FALSE(fs::exists(shelf.DailyPath("2001-01-01")));
    for (int day = 2; day <= 8; ++day) {
        EXPECT_TRUE(fs::exists(shelf.DailyPath("2001-01-0" + std::to_string(day)))) << day;
    }
    const std::string stored = eng::AtomicFile::Read(m_folder / "days" / "prefs.json").value_or("");
    EXPECT_EQ(stored.find("2001-01-01"), std::string::npos) << stored;
    EXPECT_NE(stored.find("2001-01-02"), std::string::npos) << stored;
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
