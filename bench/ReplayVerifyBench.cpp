// What checking a score costs: a recorded one-minute endless climb played back headless with
// nothing drawn, as a whole game's life (the boot, the menu, the run, the shut-down), and the
// played-back run held against the recorded one. Also the frame loop alone, for the same three
// kinds of run the simulations use.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "bench/AutopilotRun.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayShelf.h"

#include "bench/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::ScratchFolder;

namespace fs = std::filesystem;
using Torvik::Aeloria::CommandLine;
using Torvik::Aeloria::GameApp;
using Torvik::Aeloria::Replay;
using Torvik::Aeloria::ReplayPlayer;
using Torvik::Aeloria::ReplayShelf;
using Clock = std::chrono::steady_clock;

/// Runs the game with `arguments` to its end, as the executable would; false when it cannot start
/// or fails. `score` gets the run's score as the game ends, `exitSeconds` how long the shut-down
/// took.
bool RunGame(const std::vector<std::string>& arguments, int& score, double& exitSeconds) {
    const auto parsed = CommandLine::Parse(arguments);
    if (!parsed.ShouldRun()) {
        return false;
    }
    auto game = std::make_unique<GameApp>(parsed.options);
    const bool ran = game->Start() && game->Run() == 0;
    const bench::GameManager* run = bench::GameManager::Ins();
    const auto* player = game->GetWorld().FindService<ReplayPlayer>();
    // A playback that stopped short has checked nothing.
    score = run && (!player || (player->IsDone() && player->Failure().empty())) ? run->Score() : -1;
    const Clock::time_point exitStart = Clock::now();
    game.reset();
    exitSeconds = std::chrono::duration<double>(Clock::now() - exitStart).count();
    return ran;
}

std::optional<Replay> LastReplay(const fs::path& data) {
    eng::Result<Replay> replay = ReplayShelf::Load(ReplayShelf(data).LastPath());
    return replay ? std::optional<Replay>(std::move(replay).Value()) : std::nullopt;
}

/// One minute of the endless climb by the autopilot, kept as the game keeps its last run.
std::optional<fs::path> RecordMinute(const fs::path& data) {
    double exitSeconds = 0.0;
    int score = 0;
    if (!RunGame({"--headless", "--no-draw", "--content", AELORIA_CONTENT_DIR, "--data-dir", data.string(),
                  "--endless", "--autopilot", "--seed", "7", "--max-seconds", "60"},
                 score, exitSeconds)) {
        return std::nullopt;
    }
    const fs::path kept = data / "minute.json";
    std::error_code failed;
    fs::copy_file(ReplayShelf(data).LastPath(), kept, fs::copy_options::overwrite_existing, failed);
    return failed ? std::nullopt : std::optional(kept);
}

void BM_ReplayVerify(benchmark::State& state) {
    const fs::path data = ScratchFolder("verify");
    fs::remove_all(data);
    const std::optional<fs::path> recorded = RecordMinute(data);
    const std::optional<Replay> original = recorded ? LastReplay(data) : std::nullopt;
    if (!original) {
        state.SkipWithError("the autopilot's minute was not kept");
        return;
    }
    const fs::path playback = data / "playback";
    std::int64_t verified = 0;
    double exitSeconds = 0.0;
    double slowestExit = 0.0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        fs::remove_all(playback);
        double exit = 0.0;
        int score = -1;
        const bool ran = RunGame({"--headless", "--no-draw", "--content", AELORIA_CONTENT_DIR, "--data-dir",
                                  playback.string(), "--replay", recorded->string()},
                                 score, exit);
        if (ran && score == original->score) {
            ++verified;
        }
        exitSeconds += exit;
        slowestExit = std::max(slowestExit, exit);
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(data);
    if (verified != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a playback did not reach the recorded score");
        return;
    }
    const auto runs = static_cast<double>(state.iterations());
    const double runSeconds = static_cast<double>(original->frames) / 60.0;
    state.counters["verified_per_cpu_s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
    state.counters["verified_per_wall_s"] = runs / wallSeconds;
    state.counters["realtime_x"] = runs * runSeconds / wallSeconds;
    state.counters["exit_ms"] = exitSeconds / runs * 1e3;
    state.counters["slowest_exit_ms"] = slowestExit * 1e3;
    state.SetLabel(
        "one-minute endless climb, goal: >= 30 verified/s per core, realtime_x >= 1000, exit < 5 ms");
}
BENCHMARK(BM_ReplayVerify)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// The game booted headless without drawing, the autopilot playing `mode` ("--level N" or
/// "--endless"), as the simulations run it.
class BootedRun {
public:
    explicit BootedRun(std::vector<std::string> mode) : m_folder(ScratchFolder("frames")) {
        fs::remove_all(m_folder);
        std::vector<std::string> arguments{"--headless",        "--no-draw",  "--content",
                                           AELORIA_CONTENT_DIR, "--data-dir", m_folder.string(),
                                           "--autopilot",       "--seed",     "7"};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        const auto parsed = CommandLine::Parse(arguments);
        m_app = parsed.ShouldRun() ? std::make_unique<GameApp>(parsed.options) : nullptr;
        if (!m_app || !m_app->Start()) {
            m_app.reset();
            return;
        }
        m_app->GetWorld().LoadSceneNow("Menu");
        for (int i = 0; i < bench::kMaxStartFrames && !IsPlaying(); ++i) {
            m_app->GetWorld().RunFrame(bench::kFrame);
        }
    }
    ~BootedRun() {
        m_app.reset();
        fs::remove_all(m_folder);
    }
    BootedRun(const BootedRun&) = delete;
    BootedRun& operator=(const BootedRun&) = delete;

    bool IsPlaying() const {
        const auto* run = m_app ? bench::GameManager::Ins() : nullptr;
        const auto* pilot = m_app ? m_app->GetWorld().FindService<bench::Autopilot>() : nullptr;
        return run && run->state == bench::GameState::Playing && pilot && !pilot->IsDone();
    }
    void Frame() { m_app->GetWorld().RunFrame(bench::kFrame); }

private:
    fs::path m_folder;
    std::unique_ptr<GameApp> m_app;
};

/// One frame per iteration, on the CPU clock so that a shared machine's waits do not count; an
/// ended run is replaced by a fresh one off the clock.
void BM_SimulationFrame(benchmark::State& state) {
    const std::vector<std::string> mode =
        state.range(0) > 0 ? std::vector<std::string>{"--level", std::to_string(state.range(0))}
                           : std::vector<std::string>{"--endless"};
    auto run = std::make_unique<BootedRun>(mode);
    if (!run->IsPlaying()) {
        state.SkipWithError("the autopilot's run did not start");
        return;
    }
    for (auto _ : state) {
        if (!run->IsPlaying()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<BootedRun>(mode);
            state.ResumeTiming();
        }
        run->Frame();
    }
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrame,
                                                      benchmark::Counter::kIsRate);
    state.SetLabel(std::string(state.range(0) > 0 ? "level" : "endless") +
                   ", on CPU time, goal: realtime_x >= 3000");
}
// Level 0 is the endless climb.
BENCHMARK(BM_SimulationFrame)->ArgName("level")->Arg(1)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
