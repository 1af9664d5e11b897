// The score server's figures: runs submitted over loopback HTTP and verified (played back) per
// second of the process's CPU, and a board's read (top 10, the player's rank and neighbours) with
// a million entries, on SQLite and, when AELORIA_PG_URL names a database, on PostgreSQL
// (`pg_virtualenv -- env AELORIA_PG_URL=postgresql:// build/check/bench/aeloria_bench
// --benchmark_filter=Server`).

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "bench/ScratchFolder.h"
#include "game/replay/ReplayShelf.h"
#include "server/PostgresConnection.h"
#include "server/ScoreApi.h"
#include "server/ScoreServer.h"
#include "server/SqliteConnection.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Torvik::Aeloria::CommandLine;
using Torvik::Aeloria::GameApp;
using Torvik::Aeloria::ReplayShelf;
using Torvik::Aeloria::Server::ApiLimits;
using Torvik::Aeloria::Server::ApiReply;
using Torvik::Aeloria::Server::ApiRequest;
using Torvik::Aeloria::Server::DisplayName;
using Torvik::Aeloria::Server::PostgresConnection;
using Torvik::Aeloria::Server::RunVerifier;
using Torvik::Aeloria::Server::ScoreApi;
using Torvik::Aeloria::Server::ScoreServer;
using Torvik::Aeloria::Server::ScoreStore;
using Torvik::Aeloria::Server::SqlConnection;
using Torvik::Aeloria::Server::SqliteConnection;
using Torvik::Aeloria::Server::StoreError;
using Torvik::Aeloria::Server::StorePool;
using ServerBenchClock = std::chrono::steady_clock;

// Also how many submissions one database takes before BM_ServerSubmitVerified replaces it, since
// each run is posted to it only once.
constexpr int kServerRecordedRuns = 8;
constexpr std::int64_t kServerBoardEntries = 1'000'000;
constexpr int kServerBoardReads = 300;

/// The autopilot's run of level 1 with `seed`, as the game keeps it.
std::string RecordServerRun(const fs::path& data, int seed) {
    // The caller passes the same folder for every seed, so what the previous run left there goes
    // first.
    fs::remove_all(data);
    const auto parsed =
        CommandLine::Parse({"--headless", "--no-draw", "--content", AELORIA_CONTENT_DIR, "--data-dir",
                            data.string(), "--level", "1", "--autopilot", "--seed", std::to_string(seed)});
    if (!parsed.ShouldRun()) {
        return "";
    }
    {
        // The inner scope destroys the game before its replay is read, so the shut-down has
        // finished with the data folder by then.
        GameApp game(parsed.options);
        if (!game.Start() || game.Run() != 0) {
            return "";
        }
    }
    // A replay that cannot be opened leaves the text empty, which the caller treats like a run
    // that failed.
    std::ifstream file(ReplayShelf(data).LastPath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The pool's factory has only a store to return, so a failed open leaves as a StoreError carrying
// the message.
std::unique_ptr<ScoreStore> OpenServerStore(const std::string& db) {
    auto opened = ScoreStore::Open(db);
    if (!opened) {
        throw StoreError(opened.Message());
    }
    return std::move(opened).Value();
}

// Seconds since the epoch with their fraction, the clock ScoreApi is given; the benchmarks' own
// durations come from the steady ServerBenchClock instead.
double ServerWallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// The API on `db` with limits no benchmark reaches.
struct ServerBenchApi {
    // The factory keeps its own copy of `db`, because the pool may call it after the constructor's
    // argument is gone.
    explicit ServerBenchApi(const std::string& db, const RunVerifier& verifier)
        : stores([db] { return OpenServerStore(db); }),
          api(stores, verifier, DisplayName(), Limits(), ServerWallSeconds) {}
    static ApiLimits Limits() {
        ApiLimits limits;
        limits.perPlayer = {1e9, 1e9};
        limits.perAddress = {1e9, 1e9};
        return limits;
    }
    // Declared before `api`, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    StorePool stores;
    ScoreApi api;
};

// Records the runs and builds the verifier before timing starts, then posts one run per iteration
// to a server listening on its own thread. A single answer other than 200 discards the figures, so
// a rate is reported only when every submission was accepted.
void BM_ServerSubmitVerified(benchmark::State& state) {
    const fs::path folder = bench::ScratchFolder("server");
    fs::remove_all(folder);
    std::vector<std::string> runs;
    for (int seed = 1; seed <= kServerRecordedRuns; ++seed) {
        const std::string replay = RecordServerRun(folder / "record", seed);
        if (!replay.empty()) {
            // The replay is JSON already and goes in unquoted, as a nested object rather than a
            // string.
            runs.push_back(R"({"player": null, "replay": )" + replay + "}");
        }
    }
    eng::Result<RunVerifier> verifier = RunVerifier::Make(AELORIA_CONTENT_DIR, folder / "verifier");
    // The loop indexes `runs` modulo kServerRecordedRuns, so a single missing recording must stop
    // the benchmark here.
    if (runs.size() != kServerRecordedRuns || !verifier) {
        state.SkipWithError("the autopilot's runs were not recorded");
        return;
    }
    std::int64_t verified = 0;
    std::int64_t index = 0;
    std::unique_ptr<ServerBenchApi> api;
    std::unique_ptr<ScoreServer> http;
    std::thread listener;
    int port = 0;
    // Tears down in dependency order: the listener ends, then the server goes, then the API it
    // refers to, and only then the database files. The first call finds no server and only builds.
    const auto restart = [&] {
        if (http) {
            http->Stop();
            listener.join();
        }
        http.reset();
        api.reset();
        fs::remove_all(folder / "db");
        fs::create_directories(folder / "db");
        api = std::make_unique<ServerBenchApi>((folder / "db" / "scores.sqlite").string(), *verifier);
        http = std::make_unique<ScoreServer>(api->api, ApiLimits().maxBodyBytes);
        // Port 0 leaves the choice of a free port to the system, so clients must use the number
        // returned, which can differ after each restart.
        port = http->Bind("127.0.0.1", 0);
        listener = std::thread([&] { http->Listen(); });
        // Waiting here keeps the server's start out of the first request's time.
        while (!http->IsRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    restart();
    // This clock runs on through PauseTiming, so the wall rate includes the restarts, which the
    // CPU rate leaves out.
    const ServerBenchClock::time_point start = ServerBenchClock::now();
    for (auto _ : state) {
        // Each recorded run once per database: the same run twice is refused.
        if (index > 0 && index % kServerRecordedRuns == 0) {
            // With eight runs this happens at index 8, 16 and so on; index 0 uses the server
            // started above the loop.
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(60, 0);
        const auto answer = client.Post(
            "/v1/runs", runs[static_cast<std::size_t>(index % kServerRecordedRuns)], "application/json");
        // A request that got no answer at all, such as one that timed out, counts as not verified.
        verified += answer && answer->status == 200 ? 1 : 0;
        ++index;
    }
    const double wall = std::chrono::duration<double>(ServerBenchClock::now() - start).count();
    // The thread must be joined before it goes out of scope: destroying a joinable std::thread
    // ends the process.
    http->Stop();
    listener.join();
    fs::remove_all(folder);
    if (verified != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a submitted run was not verified");
        return;
    }
    state.counters["verified_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(verified), benchmark::Counter::kIsRate);
    state.counters["verified_per_wall_s"] = static_cast<double>(verified) / wall;
    state.SetLabel(
        "level-1 autopilot runs of ~27 s, SQLite, one request at a time, on the process's CPU time");
}
// Process CPU time takes in the server's threads; the default would count only this thread, which
// mostly waits for the answer.
BENCHMARK(BM_ServerSubmitVerified)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3.0);

/// Fills board "endless" with `kServerBoardEntries` players' entries in one statement.
void FillServerBoard(SqlConnection& db, bool postgres) {
    // Both dialects yield the numbers 1 to $1, so the two inserts below differ only in how a
    // number becomes text.
    const std::string numbers = postgres ? "SELECT generate_series(1, $1::bigint) AS i"
                                         : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < $1) SELECT i FROM n";
    const std::string text = postgres ? "i::text" : "i";
    // 7919 shares no factor with 100,000, so a million rows give each score exactly ten times: i =
    // 13 gives 102,947 % 100,000 = 2,947, stored negated in k1.
    db.Begin();
    db.Run("INSERT INTO players (id, secret_hash, name, created_at) SELECT 'p' || " + text +
               ", 'x', 'Player ' || " + text + ", 0 FROM (" + numbers + ") AS numbers",
           {kServerBoardEntries});
    // Scores spread over 0 to 99,999, so that many entries tie and the tie-break is read too.
    db.Run("INSERT INTO entries (board, player, run, k1, k2, at, score, height) SELECT 'endless', 'p' || " +
               text + ", 'r' || " + text + ", -((i * 7919) % 100000), 0, i, (i * 7919) % 100000, 0 FROM (" +
               numbers + ") AS numbers",
           {kServerBoardEntries});
    db.Commit();
    // Refreshes the planner's statistics after the bulk insert, so the reads are planned for a
    // full table.
    db.Run("ANALYZE", {});
}

// Calls the API directly, with no server or socket, and times each read on its own.
void ServerBoardRead(benchmark::State& state, const std::string& db, bool postgres) {
    const fs::path folder = bench::ScratchFolder("board");
    eng::Result<RunVerifier> verifier = RunVerifier::Make(AELORIA_CONTENT_DIR, folder / "verifier");
    std::unique_ptr<ServerBenchApi> api;
    try {
        // The schema first, then the rows straight into its tables.
        api = std::make_unique<ServerBenchApi>(db, *verifier);
        api->stores.Take();
        // A connection apart from the pool, for the raw inserts; it closes at the end of the try
        // block, before the first read.
        auto connection = postgres ? PostgresConnection::Open(db) : SqliteConnection::Open(db);
        if (!connection) {
            throw StoreError(connection.Message());
        }
        FillServerBoard(**connection, postgres);
    } catch (const std::exception& failed) {
        state.SkipWithError(failed.what());
        return;
    }
    // The fixed seed asks for the same players in the same order on both databases.
    std::mt19937 pick(1);
    std::vector<double> seconds;
    for (auto _ : state) {
        // The percentiles therefore describe the last iteration alone; both registrations run just
        // one.
        seconds.clear();
        for (int read = 0; read < kServerBoardReads; ++read) {
            // Gives 1 to 1,000,000, matching the ids p1 to p1000000 that FillServerBoard inserted.
            const std::int64_t player = 1 + static_cast<std::int64_t>(pick() % kServerBoardEntries);
            ApiRequest request{"GET",
                               "/v1/boards/endless",
                               {{"top", "10"}, {"player", "p" + std::to_string(player)}},
                               "",
                               "127.0.0.1"};
            const ServerBenchClock::time_point start = ServerBenchClock::now();
            const ApiReply reply = api->api.Handle(request);
            seconds.push_back(std::chrono::duration<double>(ServerBenchClock::now() - start).count());
            // Every player picked has an entry, so a null "you" means the read failed.
            if (reply.status != 200 || reply.body["you"].is_null()) {
                state.SkipWithError("a board read failed");
                return;
            }
        }
    }
    // With 300 sorted reads the median is index 150, the 99th percentile index 297 and the maximum
    // index 299.
    std::sort(seconds.begin(), seconds.end());
    state.counters["p50_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
    state.SetLabel("1,000,000 entries, random players: top 10, rank and neighbours, without the HTTP hop");
    fs::remove_all(folder);
}

void BM_ServerBoardReadSqlite(benchmark::State& state) {
    const fs::path folder = bench::ScratchFolder("board-db");
    fs::remove_all(folder);
    // SQLite creates a missing database file but not its folder.
    fs::create_directories(folder);
    ServerBoardRead(state, (folder / "scores.sqlite").string(), false);
    fs::remove_all(folder);
}
// Fixed at one iteration so that the library does not call the function again, and refill the
// board, while looking for an iteration count.
BENCHMARK(BM_ServerBoardReadSqlite)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ServerBoardReadPostgres(benchmark::State& state) {
    const char* url = std::getenv("AELORIA_PG_URL");
    if (!url || !*url) {
        state.SkipWithError("AELORIA_PG_URL names no PostgreSQL database");
        return;
    }
    // Rows from an earlier run would collide with the ids inserted again, and nothing drops them
    // afterwards. The database named by the URL loses these tables with all they hold, so it must
    // be one kept for benchmarks. If the connection fails here, ServerBoardRead meets the failure
    // again and reports it.
    if (auto connection = PostgresConnection::Open(url)) {
        (*connection)
            ->Run("DROP TABLE IF EXISTS entries, runs, players, buckets, schema_version CASCADE", {});
    }
    ServerBoardRead(state, url, true);
}
BENCHMARK(BM_ServerBoardReadPostgres)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
