#include "engine/core/Json.h"
#include "engine/storage/AtomicFile.h"
#include "tests/engine/platform/LoopbackResponder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

class BoardsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() /
                   ("aeloria-boardsrun-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Plays level 1 headless with the autopilot to its time limit, then quits, as a player's
    /// shell would run it; `server` is given with --server unless empty. Returns the wall seconds.
    double PlayOneRun(const std::string& server) const {
        std::string command = std::string(AELORIA_GAME) + " --headless --no-draw --level 1 --autopilot" +
                              " --max-seconds 4 --content " + AELORIA_CONTENT_DIR + " --data-dir " +
                              (m_folder / "data").string();
        if (!server.empty()) {
            command += " --server " + server;
        }
        command += " 2>" + (m_folder / "stderr.txt").string() + " >/dev/null";
        const SteadyClock::time_point start = SteadyClock::now();
        EXPECT_EQ(std::system(command.c_str()), 0)
            << eng::AtomicFile::Read(m_folder / "stderr.txt").value_or("");
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
    std::vector<eng::Json> Submissions() const {
        std::vector<eng::Json> found;
        std::error_code error;
        for (fs::directory_iterator it(m_folder / "data" / "boards", error), end; !error && it != end; ++it) {
            found.push_back(eng::Json::parse(eng::AtomicFile::Read(it->path()).value_or("{}")));
        }
        return found;
    }

    fs::path m_folder;
};

TEST_F(BoardsRunTest, WithoutAServerTheGameTouchesNoNetworkAndWritesNoQueue) {
    eng::testing::LoopbackResponder responder;
    ASSERT_TRUE(responder.Start());
    PlayOneRun("");
    EXPECT_EQ(responder.requests, 0);
    EXPECT_FALSE(fs::exists(m_folder / "data" / "boards"));
}

TEST_F(BoardsRunTest, ARunEndingAtTheQuitIsSentFirstWaitingAtMostTwoSeconds) {
    eng::testing::LoopbackResponder responder;
    std::atomic<int> delaySeconds{0};
    std::atomic<bool> released{false};
    responder.server.Post("/v1/runs", [&](const httplib::Request& request, httplib::Response& response) {
        const SteadyClock::time_point until = SteadyClock::now() + std::chrono::seconds(delaySeconds.load());
        while (!released && SteadyClock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const eng::Json body = eng::Json::parse(request.body);
        const bool known = body["player"].is_string();
        eng::Json answer{{"run", "r" + std::to_string(responder.requests.load())},
                         {"player", "p1"},
                         {"state", "verified"},
                         {"board", "level-1"},
                         {"score", body["replay"]["score"]},
                         {"height", 0},
                         {"rank", 3}};
        if (!known) {
            answer["secret"] = "s1";
        }
        response.status = 200;
        response.set_content(answer.dump(), "application/json");
    });
    ASSERT_TRUE(responder.Start());

    // The server answers at once: the run is verified before the game has quit.
    const double answered = PlayOneRun(responder.Url());
    std::vector<eng::Json> kept = Submissions();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["state"], "verified");
    EXPECT_EQ(kept[0]["rank"], 3);
    EXPECT_FALSE(kept[0].contains("replay"));

    // The server takes 5 s: the game quits after about 2 s and keeps the run queued.
    delaySeconds = 5;
    const double seconds = PlayOneRun(responder.Url());
    released = true;
    // Against the same run answered at once, so that a slow machine's run does not count.
    EXPECT_LT(seconds - answered, 3.0);
    EXPECT_GE(seconds, 1.9);
    kept = Submissions();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1]["state"], "queued");
    EXPECT_TRUE(kept[1]["replay"].is_object());
    // Its secret stayed in the save, never in what the game printed.
    const std::string prefs = eng::AtomicFile::Read(m_folder / "data" / "prefs.json").value_or("");
    EXPECT_NE(prefs.find("s1"), std::string::npos);
    EXPECT_EQ(eng::AtomicFile::Read(m_folder / "stderr.txt").value_or("").find("s1"), std::string::npos);
}

} // namespace
} // namespace Torvik::Aeloria
