// The game and the score server together: a real aeloria-server on loopback, on a fresh SQLite
// file, and the game played headless against it, each in its own process as on a player's phone
// and a server machine.

#include "app/replay/ContentStamp.h"
#include "engine/core/Json.h"
#include "engine/core/Version.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/AtomicFile.h"
#include "game/boards/BoardsClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// A loopback port nobody listens on right now.
int FreeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = -1;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
}

/// Delivers `http`'s answers until `done` holds, for at most `seconds`.
template <typename Done> bool Await(eng::HttpClient& http, Done done, double seconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
        http.WaitForAnswers(0.1);
    }
    return done();
}

/// Updates `client` until `done` holds, for at most `seconds`.
template <typename Done> bool Await(BoardsClient& client, Done done, double seconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

/// The first text under `key` anywhere in `json`, documents kept as texts within it included; ""
/// when there is none.
std::string FindText(const eng::Json& json, const std::string& key) {
    if (json.is_string()) {
        const eng::Json inner = eng::Json::parse(json.get<std::string>(), nullptr, false);
        return inner.is_structured() ? FindText(inner, key) : "";
    }
    if (json.is_object() && json.contains(key) && json[key].is_string()) {
        return json[key].get<std::string>();
    }
    if (json.is_structured()) {
        for (const eng::Json& item : json) {
            if (std::string found = FindText(item, key); !found.empty()) {
                return found;
            }
        }
    }
    return "";
}

/// `aeloria-server` in a child process, stopped with SIGTERM as a service manager stops it.
class ServerProcess {
public:
    explicit ServerProcess(const fs::path& folder) {
        // The port is chosen before the server takes it: another process may take it between.
        for (int attempt = 0; attempt < 3 && m_pid <= 0; ++attempt) {
            m_port = FreeLoopbackPort();
            Start(folder);
            if (!WaitUntilHealthy()) {
                Stop();
            }
        }
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Running() const { return m_pid > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    void Start(const fs::path& folder) {
        const std::string port = std::to_string(m_port);
        const std::string db = (folder / "scores.sqlite").string();
        const std::string log = (folder / "server.log").string();
        m_pid = ::fork();
        if (m_pid == 0) {
            std::freopen(log.c_str(), "a", stderr);
            ::execl(AELORIA_SERVER, AELORIA_SERVER, "--db", db.c_str(), "--host", "127.0.0.1", "--port",
                    port.c_str(), "--content", AELORIA_CONTENT_DIR, static_cast<char*>(nullptr));
            std::_Exit(127);
        }
    }
    bool WaitUntilHealthy() {
        if (m_pid <= 0) {
            return false;
        }
        std::unique_ptr<eng::HttpClient> http = eng::HttpClient::Make(Url());
        for (int attempt = 0; attempt < 100; ++attempt) {
            int answered = -1;
            http->Send(eng::HttpClient::Method::Get, "/v1/health", "",
                       [&](const eng::HttpAnswer& answer) { answered = answer.status; });
            Await(*http, [&] { return answered >= 0; });
            if (answered == 200) {
                return true;
            }
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    void Stop() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
    int m_port = 0;
};

class BoardsServerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("aeloria-boards-server-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    /// Plays level 1 to its end with the autopilot against `server`; false when the game failed.
    bool PlayLevel(const std::string& server) const {
        const std::string command =
            std::string(AELORIA_GAME) + " --headless --no-draw --level 1 --autopilot --seed 7 --content " +
            AELORIA_CONTENT_DIR + " --data-dir " + (m_folder / "game").string() + " --server " + server +
            " >/dev/null 2>" + (m_folder / "game.log").string();
        return std::system(command.c_str()) == 0;
    }
    /// The runs the game keeps in its queue.
    std::vector<eng::Json> Queued() const {
        std::vector<eng::Json> found;
        std::error_code error;
        for (fs::directory_iterator it(m_folder / "game" / "boards", error), end; !error && it != end; ++it) {
            found.push_back(eng::Json::parse(eng::AtomicFile::Read(it->path()).value_or("{}")));
        }
        return found;
    }
    std::string Logs() const {
        return "game: " + eng::AtomicFile::Read(m_folder / "game.log").value_or("") +
               "\nserver: " + eng::AtomicFile::Read(m_folder / "server.log").value_or("");
    }

    fs::path m_folder;
};

TEST_F(BoardsServerRunTest, ALevelRunIsVerifiedRankedAndItsGhostCanBeRaced) {
    ServerProcess server(m_folder);
    ASSERT_TRUE(server.Running()) << Logs();
    ASSERT_TRUE(PlayLevel(server.Url())) << Logs();

    // The game heard the verdict before it quit.
    const std::vector<eng::Json> queued = Queued();
    ASSERT_EQ(queued.size(), 1u) << Logs();
    const eng::Json& run = queued[0];
    ASSERT_EQ(run["state"], "verified") << run.dump() << "\n" << Logs();
    EXPECT_EQ(run["board"], "level-1");
    EXPECT_EQ(run["rank"], 1);
    EXPECT_GT(run["score"].get<int>(), 0);
    EXPECT_FALSE(run.contains("replay"));
    const std::string runId = run["run"].get<std::string>();

    // The game's own client sees it on the board, and as its player's entry.
    const std::string player =
        FindText(eng::Json::parse(eng::AtomicFile::Read(m_folder / "game" / "prefs.json").value_or("{}")),
                 "boardPlayer");
    ASSERT_FALSE(player.empty());
    BoardsClient client(eng::HttpClient::Make(server.Url()), m_folder / "reader");
    client.SetIdentityHooks({[&player] {
                                 return BoardsClient::Identity{player, "", ""};
                             },
                             [](const BoardsClient::Identity&) {}});
    client.RequestBoard("level-1");
    const BoardsClient::Board* board = nullptr;
    ASSERT_TRUE(Await(client, [&] { return (board = client.FindBoard("level-1")) != nullptr; }));
    ASSERT_TRUE(board->loaded) << board->fault;
    ASSERT_EQ(board->entries.size(), 1u);
    EXPECT_EQ(board->entries[0].run, runId);
    EXPECT_EQ(board->entries[0].score, run["score"].get<int>());
    EXPECT_TRUE(board->entries[0].ghost);
    ASSERT_TRUE(board->you.has_value());
    EXPECT_EQ(board->you->rank, 1);

    // "Race this ghost": the server's copy is a replay the game takes as a ghost for level 1.
    std::optional<eng::Result<Replay>> ghost;
    client.RequestGhost(runId, [&](eng::Result<Replay> fetched) { ghost = std::move(fetched); });
    ASSERT_TRUE(Await(client, [&] { return ghost.has_value(); }));
    ASSERT_TRUE(*ghost) << ghost->Message();
    const eng::Check raceable = BoardsClient::CheckRaceable(**ghost, "level-1", eng::VersionText(),
                                                            ContentStamp::Of(AELORIA_CONTENT_DIR));
    EXPECT_TRUE(raceable) << raceable.Message();
    EXPECT_EQ((*ghost)->score, run["score"].get<int>());
}

TEST_F(BoardsServerRunTest, AServerThatLostThePlayerTakesTheNextRunFromANewOne) {
    {
        ServerProcess first(m_folder);
        ASSERT_TRUE(first.Running()) << Logs();
        ASSERT_TRUE(PlayLevel(first.Url())) << Logs();
    }
    // A fresh database, as after a reset: the player the game kept is unknown there.
    fs::create_directories(m_folder / "fresh");
    ServerProcess replaced(m_folder / "fresh");
    ASSERT_TRUE(replaced.Running()) << Logs();
    ASSERT_TRUE(PlayLevel(replaced.Url())) << Logs();
    std::vector<eng::Json> queued = Queued();
    ASSERT_EQ(queued.size(), 2u) << Logs();
    std::sort(queued.begin(), queued.end(),
              [](const eng::Json& a, const eng::Json& b) { return a["run"] < b["run"]; });
    for (const eng::Json& run : queued) {
        EXPECT_EQ(run["state"], "verified") << run.dump() << "\n" << Logs();
        EXPECT_EQ(run["rank"], 1);
    }
}

} // namespace
} // namespace Torvik::Aeloria
