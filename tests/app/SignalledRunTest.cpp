#include "engine/core/Json.h"
#include "engine/system/FileReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<eng::Json> ReadLines(const std::string& text) {
    std::vector<eng::Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        eng::Result<eng::Json> parsed = eng::ParseJson(line);
        EXPECT_TRUE(parsed.Ok()) << "a broken trace line: " << line;
        lines.push_back(std::move(parsed).ValueOr({}));
    }
    return lines;
}

/// True once the trace written so far shows the run under way.
bool RunIsPlaying(const fs::path& trace) {
    return eng::FileReader::Read(trace).text.find(R"("event":"run_state","state":"Playing")") !=
           std::string::npos;
}

/// The game executable, headless, starting level 1 and tapping its play button; then the
/// character bounces on the first platform for an hour of game time, so the run ends only when
/// it is told to.
pid_t StartGame(const fs::path& folder) {
    std::ofstream(folder / "play.jsonl") << R"({"waitFor": "PlayButton"})" << '\n'
                                         << R"({"wait": 0.5})" << '\n'
                                         << R"({"tap": "PlayButton"})" << '\n'
                                         << R"({"wait": 3600})" << '\n';
    const std::vector<std::string> args{AELORIA_GAME, "--headless",
                                        "--size",     "108x192",
                                        "--content",  AELORIA_CONTENT_DIR,
                                        "--data-dir", (folder / "data").string(),
                                        "--trace",    (folder / "trace.jsonl").string(),
                                        "--level",    "1",
                                        "--script",   (folder / "play.jsonl").string()};
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    return ::posix_spawn(&child, AELORIA_GAME, nullptr, nullptr, argv.data(), environ) == 0 ? child : -1;
}

/// The child's wait status, or nothing when it has not ended within `limit`.
std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

/// Starts the game in a fresh `folder` and waits (a minute at most) until its run is playing.
pid_t StartPlayingGame(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t child = StartGame(folder);
    // Lines reach the trace as they happen, so the file shows how far the run has come.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (child > 0 && !RunIsPlaying(folder / "trace.jsonl") && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
    }
    return child;
}

class SignalledRun : public ::testing::TestWithParam<int> {};

TEST_P(SignalledRun, EndsCleanlyWithTheTraceCompleteAndTheSaveOnDisk) {
    const int signal = GetParam();
    const fs::path folder = fs::temp_directory_path() /
                            ("aeloria-signalled-" + std::to_string(::getpid()) + "-" + strsignal(signal));
    const pid_t child = StartPlayingGame(folder);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(RunIsPlaying(folder / "trace.jsonl")) << eng::FileReader::Read(folder / "trace.jsonl").text;
    ::kill(child, signal);
    const std::optional<int> status = WaitFor(child, 20s);
    if (!status) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the game ignored " << strsignal(signal);
    }
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    const std::vector<eng::Json> trace = ReadLines(eng::FileReader::Read(folder / "trace.jsonl").text);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back().value("event", ""), "quit");
    std::size_t lastSave = 0;
    for (const eng::Json& line : trace) {
        if (line.value("event", "") == "save") {
            lastSave = line.value("bytes", std::size_t{0});
        }
    }
    ASSERT_GT(lastSave, 0u) << "the run saved when its level was chosen and as it scored";
    const eng::Json store = eng::Json::parse(eng::FileReader::Read(folder / "data" / "prefs.json").text);
    ASSERT_TRUE(store.contains("GameData"));
    EXPECT_EQ(store["GameData"].get<std::string>().size(), lastSave) << "the newest save is on the disk";
    fs::remove_all(folder);
}

TEST(KilledRun, KeepsEveryTraceLineButAtMostTheOneBeingWritten) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-killed-" + std::to_string(::getpid()));
    const pid_t child = StartPlayingGame(folder);
    ASSERT_GT(child, 0);
    // A few more frames, so that the kill lands while lines are being written.
    std::this_thread::sleep_for(50ms);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    std::string text = eng::FileReader::Read(folder / "trace.jsonl").text;
    if (!text.empty() && text.back() != '\n') {
        text.erase(text.rfind('\n') + 1); // the line the kill cut short
    }
    const std::vector<eng::Json> trace = ReadLines(text);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().value("event", ""), "session");
    EXPECT_GT(trace.size(), 10u) << "the run got under way before the kill";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledRun, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

} // namespace
} // namespace Torvik::Aeloria
