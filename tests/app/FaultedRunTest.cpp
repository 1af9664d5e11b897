/*
 * Runs the real game in a forked child, makes it throw, and checks what is left behind: the exit
 * code, the reason on stderr, the last trace event and the save on disk. RunFaultyGame passes
 * GameMain::Run a hook that either throws at once or adds a FaultInFrame component that throws
 * later. The parent learns of the result only through the wait status and the files in the
 * fixture's folder, so it reads those files after the child has ended.
 */
#include "app/GameApp.h"
#include "app/GameMain.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/system/FileReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Where the fault is thrown from.
enum class FaultPlace { Frame, FrameNotStdException, BeforeTheFirstFrame };

/// Throws from its update once the run has had `frames` frames: a fault no content or input can
/// cause, standing in for a bug.
class FaultInFrame : public eng::Component {
public:
    FaultInFrame(int frames, bool stdException) : m_frames(frames), m_stdException(stdException) {}

    void Update() override {
        // With `frames` at 240, updates 1 to 239 return here and update 240 throws. The game
        // counts its frames from 0, so its message names frame 239.
        if (++m_seen < m_frames) {
            return;
        }
        if (m_stdException) {
            throw std::runtime_error("a test fault");
        }
        // An int is not a std::exception, so a handler for that type alone would let it through.
        throw 42;
    }

private:
    int m_frames;
    bool m_stdException;
    int m_seen = 0;
};

/// Runs the game as the executable does, in a child process, with the fault put in before its
/// first frame; returns the child's wait status. Stderr goes to `folder`/stderr.txt.
std::optional<int> RunFaultyGame(const fs::path& folder, FaultPlace place) {
    const std::vector<std::string> arguments{"--headless",
                                             "--size",
                                             "108x192",
                                             "--content",
                                             AELORIA_CONTENT_DIR,
                                             "--data-dir",
                                             (folder / "data").string(),
                                             "--trace",
                                             (folder / "trace.jsonl").string(),
                                             "--level",
                                             "1",
                                             "--autopilot"};
    // The child starts as a copy of the test process, so `arguments` and `place` are already there
    // for it.
    const pid_t child = ::fork();
    if (child == 0) {
        // Redirected before the game runs, so that its messages land in the file. The code 99
        // marks a child that never got as far as the game.
        if (!std::freopen((folder / "stderr.txt").c_str(), "w", stderr)) {
            ::_exit(99);
        }
        const int code = GameMain::Run(arguments, [place](GameApp& game) {
            if (place == FaultPlace::BeforeTheFirstFrame) {
                // Leaves the hook itself, before the probe exists, so the fault belongs to no
                // frame.
                throw std::runtime_error("a test fault at the start");
            }
            eng::World& world = game.GetWorld();
            eng::GameObject& probe = world.CreateObject("FaultProbe");
            // The probe has to outlive scene loads. Otherwise its count would end with the scene
            // it was made in and the fault might never come.
            world.DontDestroyOnLoad(probe);
            probe.AddComponent<FaultInFrame>(240, place == FaultPlace::Frame);
        });
        // _exit does not flush the C streams, so buffered output would be lost without this.
        std::fflush(nullptr);
        // The child ends here, without the test runner's own exit handlers.
        ::_exit(code);
    }
    if (child < 0) {
        return std::nullopt;
    }
    const auto until = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        // WNOHANG returns 0 while the child still runs, so the loop can keep an eye on the
        // deadline instead of blocking for good.
        if (::waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(5ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been killed and reaped by now. The caller gets the same empty result as for a
    // failed fork.
    return std::nullopt;
}

std::vector<eng::Json> TraceLines(const fs::path& file) {
    std::vector<eng::Json> lines;
    std::istringstream in(eng::FileReader::Read(file).text);
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse still adds an entry, so the last entry stands for the last
        // line of the file even if that line was cut short.
        lines.push_back(eng::ParseJson(line).ValueOr({}));
    }
    return lines;
}

class FaultedRun : public ::testing::Test {
protected:
    FaultedRun() {
        // Process ids are reused, so a folder of the same name may be left from an earlier run.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~FaultedRun() override { fs::remove_all(folder); }

    const fs::path folder = fs::temp_directory_path() / ("aeloria-faulted-" + std::to_string(::getpid()));
};

TEST_F(FaultedRun, AFaultInAFrameExitsWithItsCodeTheReasonTheTraceAndTheSaveOnDisk) {
    const struct {
        FaultPlace place;
        const char* reason;
    } cases[] = {
        {FaultPlace::Frame, "a test fault"},
        {FaultPlace::FrameNotStdException, "an exception that is not a std::exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case starts without progress, so the store read below can only come from its own
        // run.
        fs::remove_all(folder / "data");
        const std::optional<int> status = RunFaultyGame(folder, c.place);
        ASSERT_TRUE(status) << "the faulted game did not end";
        // WEXITSTATUS has a meaning only for a child that exited, so this check has to come first.
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ", not by exiting";
        EXPECT_EQ(WEXITSTATUS(*status), eng::Application::kFaultExitCode);

        const std::string errors = eng::FileReader::Read(folder / "stderr.txt").text;
        EXPECT_NE(errors.find("aeloria: an unexpected fault stopped the game in frame 239: " +
                              std::string(c.reason) + "; the progress saved until then is kept\n"),
                  std::string::npos)
            << errors;

        const std::vector<eng::Json> trace = TraceLines(folder / "trace.jsonl");
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back().value("event", ""), "fault");
        EXPECT_EQ(trace.back().value("reason", ""), c.reason);
        std::size_t lastSave = 0;
        for (const eng::Json& line : trace) {
            if (line.value("event", "") == "save") {
                // Overwritten at each save event, so the size of the newest save remains.
                lastSave = line.value("bytes", std::size_t{0});
            }
        }
        // If the trace held no save, the size comparison below would have nothing to compare with.
        ASSERT_GT(lastSave, 0u) << "the run saved when its level was chosen";
        const eng::Json store =
            eng::ParseJson(eng::FileReader::Read(folder / "data" / "prefs.json").text).ValueOr({});
        ASSERT_TRUE(store.contains("GameData"));
        EXPECT_EQ(store["GameData"].get<std::string>().size(), lastSave) << "the newest save is on the disk";
    }
}

TEST_F(FaultedRun, AFaultBeforeTheFirstFrameExitsWithTheSameCodeAndTheReason) {
    const std::optional<int> status = RunFaultyGame(folder, FaultPlace::BeforeTheFirstFrame);
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ", not by exiting";
    EXPECT_EQ(WEXITSTATUS(*status), eng::Application::kFaultExitCode);
    // The whole of stderr is compared, so any extra line fails the test. Unlike a fault in a
    // frame, this message names no frame and says nothing about saved progress.
    EXPECT_EQ(
        eng::FileReader::Read(folder / "stderr.txt").text,
        "aeloria: an unexpected fault stopped the game outside its frames: a test fault at the start\n");
}

} // namespace
} // namespace Torvik::Aeloria
