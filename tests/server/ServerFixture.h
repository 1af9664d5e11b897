#pragma once

// A score server on loopback for the tests: the API on a fresh SQLite file, on an ephemeral port,
// with a clock the test sets, and runs recorded by the game's own autopilot at test time.

#include "engine/core/CalendarDate.h"
#include "engine/core/Json.h"
#include "server/ScoreApi.h"
#include "server/ScoreServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Torvik::Aeloria::Server::Testing {

namespace fs = std::filesystem;

/// The day the tests' clock shows, and the daily climb they record.
inline constexpr const char* kToday = "2027-01-04";

inline double NoonOf(const char* day) {
    return static_cast<double>(eng::CalendarDate::Parse(day)->DaysSinceEpoch()) * 86400.0 + 43200.0;
}

inline fs::path TestFolder(const std::string& name) {
    return fs::temp_directory_path() / ("aeloria-server-test-" + name + "-" + std::to_string(getpid()));
}

/// The replay the game keeps of a run started with `mode` (for example
/// {"--level", "1", "--autopilot"}), played headless in a child process as a player's phone would; null when
/// the game could not record it.
inline eng::Json RecordRun(const std::vector<std::string>& mode, int seed = 7) {
    const fs::path data = TestFolder("record-" + std::to_string(seed));
    fs::remove_all(data);
    std::string command = std::string(AELORIA_GAME) + " --headless --no-draw --content " +
                          AELORIA_CONTENT_DIR + " --data-dir " + data.string() + " --seed " +
                          std::to_string(seed);
    for (const std::string& part : mode) {
        command += " " + part;
    }
    command += " >/dev/null 2>&1";
    eng::Json replay;
    if (std::system(command.c_str()) == 0) {
        std::ifstream file(data / "replays" / "last.json");
        std::stringstream text;
        text << file.rdbuf();
        replay = eng::Json::parse(text.str(), nullptr, false);
    }
    fs::remove_all(data);
    return replay.is_discarded() ? eng::Json() : replay;
}

/// The verifier of the shipped content, booted once for all the tests.
inline const RunVerifier& SharedVerifier() {
    static const RunVerifier verifier = [] {
        eng::Result<RunVerifier> made = RunVerifier::Make(AELORIA_CONTENT_DIR, TestFolder("verifier"));
        EXPECT_TRUE(made) << made.Message();
        return std::move(made).Value();
    }();
    return verifier;
}

/// The API over real HTTP on 127.0.0.1, on its own database.
class TestServer {
public:
    explicit TestServer(const ApiLimits& limits = {}, bool behindProxy = false,
                        const std::string& name = "api", const std::vector<std::string>& allowedOrigins = {})
        : m_db(TestFolder(name + "-" + std::to_string(s_count++)) / "scores.sqlite") {
        fs::remove_all(m_db.parent_path());
        fs::create_directories(m_db.parent_path());
        const std::string db = m_db.string();
        m_stores = std::make_unique<StorePool>([db] {
            auto opened = ScoreStore::Open(db);
            if (!opened) {
                throw StoreError(opened.Message());
            }
            return std::move(opened).Value();
        });
        auto names = DisplayName::Load(fs::path(AELORIA_CONTENT_DIR) / "config" / "blocked-words.txt");
        EXPECT_TRUE(names) << names.Message();
        m_api = std::make_unique<ScoreApi>(*m_stores, SharedVerifier(), std::move(names).Value(), limits,
                                           [this] { return m_now.load(); });
        m_http = std::make_unique<ScoreServer>(*m_api, limits.maxBodyBytes, behindProxy, allowedOrigins);
        m_port = m_http->Bind("127.0.0.1", 0);
        EXPECT_GT(m_port, 0);
        m_thread = std::thread([this] { m_http->Listen(); });
        for (int wait = 0; wait < 500 && !m_http->IsRunning(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~TestServer() {
        m_http->Stop();
        m_thread.join();
        fs::remove_all(m_db.parent_path());
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    struct Answer {
        int status = 0;
        eng::Json body;
        std::string text;
        std::string retryAfter;
    };

    Answer Send(const std::string& method, const std::string& path, const std::string& body = "") {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(30, 0);
        if (!forwardedFor.empty()) {
            client.set_default_headers({{"X-Forwarded-For", forwardedFor}});
        }
        httplib::Result result = method == "POST"  ? client.Post(path, body, "application/json")
                                 : method == "PUT" ? client.Put(path, body, "application/json")
                                                   : client.Get(path);
        Answer answer;
        if (!result) {
            return answer;
        }
        answer.status = result->status;
        answer.text = result->body;
        answer.body = eng::Json::parse(result->body, nullptr, false);
        answer.retryAfter = result->get_header_value("Retry-After");
        return answer;
    }
    /// Submits `replay` as `player` (null: a new one) under `name`.
    Answer Submit(const eng::Json& replay, const eng::Json& player = nullptr,
                  const eng::Json& secret = nullptr, const eng::Json& name = nullptr) {
        return Send(
            "POST", "/v1/runs",
            eng::Json{{"player", player}, {"secret", secret}, {"name", name}, {"replay", replay}}.dump());
    }

    void SetNow(double seconds) { m_now = seconds; }
    int Port() const { return m_port; }
    /// Sent as the X-Forwarded-For header of the next requests; empty sends none.
    std::string forwardedFor;
    StorePool& Stores() { return *m_stores; }

private:
    static inline int s_count = 0;
    fs::path m_db;
    std::atomic<double> m_now{NoonOf(kToday)};
    std::unique_ptr<StorePool> m_stores;
    std::unique_ptr<ScoreApi> m_api;
    std::unique_ptr<ScoreServer> m_http;
    std::thread m_thread;
    int m_port = 0;
};

/// A level-1 run whose steering no hand gives: 40 presses of the arrow keys, one every other frame,
/// played by an input script.
inline eng::Json RecordMachineRun() {
    const fs::path script = TestFolder("machine") / "machine.jsonl";
    fs::create_directories(script.parent_path());
    {
        std::ofstream lines(script);
        lines << R"({"waitFor": "PlayButton"})"
              << "\n"
              << R"({"tap": "PlayButton"})"
              << "\n";
        for (int press = 0; press < 40; ++press) {
            lines << (press % 2 == 0 ? R"({"key": "Left"})" : R"({"key": "Right"})") << "\n";
        }
        lines << R"({"wait": 1.0})"
              << "\n"
              << R"({"quit": true})"
              << "\n";
    }
    eng::Json replay = RecordRun({"--level", "1", "--script", script.string()}, 7);
    fs::remove_all(script.parent_path());
    return replay;
}

/// The runs the tests submit, each recorded once, when a test first asks for it.
struct RecordedRuns {
    static const eng::Json& Level1() {
        static const eng::Json run = RecordRun({"--level", "1", "--autopilot"}, 7);
        return run;
    }
    /// Another run of level 1, with another seed.
    static const eng::Json& Level1Again() {
        static const eng::Json run = RecordRun({"--level", "1", "--autopilot"}, 11);
        return run;
    }
    /// 20 s of the daily climb of `kToday`.
    static const eng::Json& Daily() {
        static const eng::Json run = RecordRun({"--daily", kToday, "--max-seconds", "20", "--autopilot"}, 7);
        return run;
    }
    static const eng::Json& Machine() {
        static const eng::Json run = RecordMachineRun();
        return run;
    }
};

} // namespace Torvik::Aeloria::Server::Testing
