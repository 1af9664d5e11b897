#include "server/ServerMain.h"

#include "server/DisplayName.h"
#include "server/ScoreApi.h"
#include "server/ScoreServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Torvik::Aeloria::Server {
namespace {

namespace fs = std::filesystem;

/// How long an idle worker waits before it asks the database again.
constexpr auto kIdleWait = std::chrono::milliseconds(250);
/// Idle waits between two looks for waiting runs when there are no workers: 5 s.
constexpr int kSweepWaitSteps = 20;
/// How long a worker waits after the database failed under it.
constexpr auto kFailureWait = std::chrono::seconds(2);

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// The database as a message may name it: a URL's password stays out of logs.
std::string DatabaseName(const std::string& db) {
    return db.find("://") == std::string::npos ? db : "the PostgreSQL database";
}

fs::path ScratchFolder(const char* role) {
    return fs::temp_directory_path() /
           ("aeloria-server-" + std::string(role) + "-" + std::to_string(getpid()));
}

/// The signals that stop the server, blocked in every thread so that one thread waits for them.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    return signals;
}

std::vector<pid_t> StartWorkers(int count, const std::function<void(int)>& work) {
    std::vector<pid_t> workers;
    for (int index = 0; index < count; ++index) {
        const pid_t child = fork();
        if (child == 0) {
            work(index);
        }
        if (child < 0) {
            std::fprintf(stderr, "aeloria-server: worker %d cannot be started\n", index);
            continue;
        }
        workers.push_back(child);
    }
    return workers;
}

void StopWorkers(const std::vector<pid_t>& workers) {
    for (const pid_t worker : workers) {
        kill(worker, SIGTERM);
    }
    for (const pid_t worker : workers) {
        int status = 0;
        waitpid(worker, &status, 0);
    }
}

/// Takes the waiting runs one by one, a few seconds apart, until `stopping`.
void SweepWaitingRuns(StorePool& stores, const RunVerifier& verifier, const std::atomic<bool>& stopping) {
    const RunJudge judge(verifier, WallSeconds);
    while (!stopping) {
        try {
            StorePool::Lease store = stores.Take();
            if (judge.JudgeNext(*store)) {
                continue;
            }
        } catch (const std::exception& failed) {
            std::fprintf(stderr, "aeloria-server: playing back a waiting run: %s\n", failed.what());
        }
        for (int wait = 0; wait < kSweepWaitSteps && !stopping; ++wait) {
            std::this_thread::sleep_for(kIdleWait);
        }
    }
}

} // namespace

void ServerMain::RunWorker(const ServerOptions& options, const fs::path& contentDir, int index) {
    // A worker ends with the server that started it, however the server ends. The stop signals
    // stay blocked (the game's playback installs handlers of its own for them): the worker looks
    // for one between runs.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const sigset_t signals = StopSignals();
    const fs::path scratch = ScratchFolder("worker");
    eng::Result<RunVerifier> verifier = RunVerifier::Make(contentDir, scratch);
    if (!verifier) {
        std::fprintf(stderr, "aeloria-server: worker %d: %s\n", index, verifier.Message().c_str());
        std::_Exit(1);
    }
    const RunJudge judge(*verifier, WallSeconds);
    std::unique_ptr<ScoreStore> store;
    const timespec idle{0, std::chrono::nanoseconds(kIdleWait).count()};
    for (;;) {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGTERM) || sigismember(&pending, SIGINT) ||
            sigismember(&pending, SIGHUP)) {
            break;
        }
        try {
            if (!store) {
                eng::Result<std::unique_ptr<ScoreStore>> opened = ScoreStore::Open(options.db);
                if (!opened) {
                    throw StoreError(opened.Message());
                }
                store = std::move(opened).Value();
            }
            if (!judge.JudgeNext(*store) && sigtimedwait(&signals, nullptr, &idle) > 0) {
                break;
            }
        } catch (const std::exception& failed) {
            std::fprintf(stderr, "aeloria-server: worker %d: %s\n", index, failed.what());
            store.reset();
            std::this_thread::sleep_for(kFailureWait);
        }
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    std::_Exit(0);
}

int ServerMain::Run(const ServerOptions& options, const fs::path& programDir) {
    const fs::path contentDir =
        options.contentDir.empty() ? programDir / "content" : fs::path(options.contentDir);
    // The playback is headless: no window, no sound device, whatever the machine has.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        eng::Result<std::unique_ptr<ScoreStore>> store = ScoreStore::Open(options.db);
        if (!store) {
            std::fprintf(stderr, "aeloria-server: %s: %s\n", DatabaseName(options.db).c_str(),
                         store.Message().c_str());
            return 1;
        }
    }
    eng::Result<DisplayName> names = DisplayName::Load(contentDir / "config" / "blocked-words.txt");
    if (!names) {
        std::fprintf(stderr, "aeloria-server: %s\n", names.Message().c_str());
        return 1;
    }
    sigset_t signals = StopSignals();
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    // Before any thread starts: a process with threads cannot fork safely.
    const std::vector<pid_t> workers =
        StartWorkers(options.workers, [&](int index) { RunWorker(options, contentDir, index); });

    const fs::path scratch = ScratchFolder("api");
    eng::Result<RunVerifier> verifier = RunVerifier::Make(contentDir, scratch);
    if (!verifier) {
        std::fprintf(stderr, "aeloria-server: %s\n", verifier.Message().c_str());
        StopWorkers(workers);
        return 1;
    }
    StorePool stores([&options] {
        eng::Result<std::unique_ptr<ScoreStore>> opened = ScoreStore::Open(options.db);
        if (!opened) {
            throw StoreError(opened.Message());
        }
        return std::move(opened).Value();
    });
    ApiLimits limits;
    limits.verifyAtOnce = options.workers == 0;
    ScoreApi api(stores, *verifier, std::move(names).Value(), limits, WallSeconds);
    ScoreServer http(api, limits.maxBodyBytes, options.behindProxy, options.allowedOrigins);
    const int port = http.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "aeloria-server: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        StopWorkers(workers);
        return 1;
    }
    std::atomic<bool> stopping = false;
    std::thread stopper([&] {
        int caught = 0;
        sigwait(&signals, &caught);
        stopping = true;
        http.Stop();
    });
    // Without workers, runs left waiting by a server that stopped during their playback would
    // wait for ever: this server plays them back itself, one now and then.
    std::thread sweeper;
    if (options.workers == 0) {
        sweeper = std::thread([&] { SweepWaitingRuns(stores, *verifier, stopping); });
    }
    std::fprintf(stderr, "aeloria-server: version %s, content %s, %s, listening on %s:%d, %d workers\n",
                 verifier->Version().c_str(), verifier->ContentStamp().c_str(),
                 DatabaseName(options.db).c_str(), options.host.c_str(), port, options.workers);
    http.Listen();
    // Listen also ends when the socket fails: the waiting thread is woken the same way as by a signal.
    kill(getpid(), SIGTERM);
    stopper.join();
    if (sweeper.joinable()) {
        sweeper.join();
    }
    StopWorkers(workers);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}

} // namespace Torvik::Aeloria::Server
