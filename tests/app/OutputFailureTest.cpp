#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/system/FileReader.h"
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The coins a trace says the run picked up.
int CoinsIn(const std::string& trace) {
    std::istringstream lines(trace);
    int coins = 0;
    for (std::string line; std::getline(lines, line);) {
        const eng::Json event = eng::ParseJson(line).ValueOr({});
        if (event.is_object() && event.value("event", "") == "coins") {
            coins += event.value("added", 0);
        }
    }
    return coins;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

/// Where the game's standard output goes.
enum class Stdout { Discarded, ClosedPipe };

struct Ended {
    std::optional<int> status; ///< none: it did not end in time and was killed
    std::string errors;        ///< what it wrote on stderr
};

/// Runs the game in a child process, one scratch folder per test: level 1 played by the
/// autopilot (seed 5 completes it in 20 s of game time, 7 coins), its progress in "data".
class OutputFailure : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() /
                   ("aeloria-outputs-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<std::string> LevelRun(std::vector<std::string> more) const {
        std::vector<std::string> arguments{
            "--headless", "--level",           "1",          "--autopilot",  "--seed", "5",
            "--content",  AELORIA_CONTENT_DIR, "--data-dir", Data().string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    /// Starts the game; -1 when it could not be started.
    pid_t Start(const std::vector<std::string>& arguments, Stdout out = Stdout::Discarded) const {
        std::vector<std::string> all{AELORIA_GAME};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (const std::string& argument : all) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const fs::path errors = m_folder / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int pipeEnds[2] = {-1, -1};
        if (out == Stdout::ClosedPipe) {
            EXPECT_EQ(::pipe(pipeEnds), 0);
            // Nobody will ever read: the reading end is closed before the game starts.
            ::close(pipeEnds[0]);
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        pid_t child = -1;
        const bool started =
            ::posix_spawn(&child, AELORIA_GAME, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (pipeEnds[1] >= 0) {
            ::close(pipeEnds[1]);
        }
        return started ? child : -1;
    }

    /// Waits for `child` to end (killing it after `limit`).
    Ended Finish(pid_t child, std::chrono::milliseconds limit = 60s) const {
        Ended ended;
        if (child <= 0) {
            ADD_FAILURE() << "the game did not start";
            return ended;
        }
        ended.status = WaitFor(child, limit);
        if (!ended.status) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ended.errors = eng::FileReader::Read(m_folder / "stderr.txt").text;
        return ended;
    }

    Ended Run(const std::vector<std::string>& arguments, Stdout out = Stdout::Discarded) const {
        return Finish(Start(arguments, out));
    }

    /// The coins the store in the data folder holds.
    int StoredCoins() const {
        eng::PreferenceStore store(Data() / "prefs.json", eng::PreferenceStore::WriteMode::Immediate);
        GameDataState state;
        EXPECT_TRUE(GameData::ReadDocument(store.GetString("GameData"), state).Ok());
        return state.coin;
    }

    fs::path Data() const { return m_folder / "data"; }
    fs::path m_folder;

private:
    static std::optional<int> WaitFor(pid_t child, std::chrono::milliseconds limit) {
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
};

TEST_F(OutputFailure, AnOutputThatCannotBeWrittenCostsNeitherTheRunNorItsSave) {
    // The same run with a trace that works: the coins it picks up.
    const fs::path reference = m_folder / "reference.jsonl";
    const Ended good = Run(LevelRun({"--no-draw", "--trace", reference.string()}));
    ASSERT_TRUE(good.status && WIFEXITED(*good.status) && WEXITSTATUS(*good.status) == 0) << good.errors;
    const int coins = CoinsIn(eng::FileReader::Read(reference).text);
    ASSERT_GT(coins, 0) << "the run picks up no coin to lose";

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Stdout out;
        const char* reported;
    };
    const Case cases[] = {
        {"trace onto a full disk",
         {"--no-draw", "--trace", "/dev/full"},
         Stdout::Discarded,
         "trace stops here"},
        {"trace into a closed pipe", {"--no-draw", "--trace", "-"}, Stdout::ClosedPipe, "trace stops here"},
        {"screenshot onto a full disk",
         {"--size", "108x192", "--screenshot", "/dev/full"},
         Stdout::Discarded,
         "Screenshot: cannot write /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        const Ended ended = Run(LevelRun(c.arguments), c.out);
        ASSERT_TRUE(ended.status) << "the game did not end";
        ASSERT_TRUE(WIFEXITED(*ended.status)) << "ended by signal " << WTERMSIG(*ended.status);
        EXPECT_EQ(WEXITSTATUS(*ended.status), GameApp::kOutputFailedExitCode) << ended.errors;
        EXPECT_EQ(CountOf(ended.errors, c.reported), 1u) << ended.errors;
        EXPECT_EQ(StoredCoins(), coins) << "the run's coins are stored";
    }
}

TEST_F(OutputFailure, APipeWithoutAReaderNeverHoldsTheGame) {
    const fs::path fifo = m_folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A trace must be there from the first event: without a reader the game does not start.
    const Ended traced = Run(LevelRun({"--no-draw", "--trace", fifo.string()}));
    ASSERT_TRUE(traced.status) << "the trace onto a pipe held the game";
    ASSERT_TRUE(WIFEXITED(*traced.status));
    EXPECT_EQ(WEXITSTATUS(*traced.status), 1);
    EXPECT_NE(traced.errors.find("nobody reads"), std::string::npos) << traced.errors;

    // A screenshot is written at the end: the run is played and stored, the picture refused.
    const Ended shot =
        Run(LevelRun({"--size", "108x192", "--max-seconds", "2", "--screenshot", fifo.string()}));
    ASSERT_TRUE(shot.status) << "the screenshot onto a pipe held the game";
    ASSERT_TRUE(WIFEXITED(*shot.status));
    EXPECT_EQ(WEXITSTATUS(*shot.status), GameApp::kOutputFailedExitCode);
    EXPECT_EQ(CountOf(shot.errors, "nobody reads"), 1u) << shot.errors;
    EXPECT_TRUE(fs::exists(Data() / "prefs.json"));
}

TEST_F(OutputFailure, OneSigtermEndsTheGameWhileItsTraceReaderIsStuck) {
    const fs::path fifo = m_folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The smallest pipe, so that a few lines fill it.
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    // Level 1 started by the script, the character left bouncing for an hour.
    const fs::path script = m_folder / "play.jsonl";
    std::ofstream(script) << R"({"waitFor": "PlayButton"})" << '\n'
                          << R"({"tap": "PlayButton"})" << '\n'
                          << R"({"wait": 3600})" << '\n';
    const pid_t game =
        Start({"--headless", "--no-draw", "--level", "1", "--script", script.string(), "--content",
               AELORIA_CONTENT_DIR, "--data-dir", Data().string(), "--trace", fifo.string()});
    ASSERT_GT(game, 0);
    // Read until the run plays, then read no more: the game soon waits for room in the pipe.
    std::string trace;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (trace.find(R"("state":"Playing")") == std::string::npos &&
           std::chrono::steady_clock::now() < until) {
        char bytes[4096];
        const ssize_t got = ::read(reader, bytes, sizeof(bytes));
        if (got > 0) {
            trace.append(bytes, static_cast<std::size_t>(got));
        } else {
            std::this_thread::sleep_for(1ms);
        }
    }
    EXPECT_NE(trace.find(R"("state":"Playing")"), std::string::npos) << trace;
    // The kernel tells where the game waits; it waits in poll once the pipe is full.
    const fs::path waitsIn = "/proc/" + std::to_string(game) + "/wchan";
    const auto filled = std::chrono::steady_clock::now() + 20s;
    while (eng::FileReader::Read(waitsIn).text.find("poll") == std::string::npos &&
           std::chrono::steady_clock::now() < filled) {
        std::this_thread::sleep_for(10ms);
    }
    ::kill(game, SIGTERM);
    const Ended ended = Finish(game, 10s);
    ::close(reader);
    ASSERT_TRUE(ended.status) << "one SIGTERM did not end the game";
    ASSERT_TRUE(WIFEXITED(*ended.status)) << "ended by signal " << WTERMSIG(*ended.status);
    EXPECT_EQ(WEXITSTATUS(*ended.status), GameApp::kOutputFailedExitCode) << ended.errors;
    EXPECT_EQ(CountOf(ended.errors, "its reader took nothing"), 1u) << ended.errors;
    EXPECT_TRUE(fs::exists(Data() / "prefs.json"));
}

} // namespace
} // namespace Torvik::Aeloria
