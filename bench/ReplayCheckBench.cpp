// What checking a kept best run adds to a start: one autopilot run of a level, recorded as the
// game keeps it, played back headless with nothing drawn (the game booted, the menu, the run),
// and the look at the shelf that a start with nothing to check costs.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/replay/ReplayCheck.h"
#include "game/replay/ReplayShelf.h"

#include "bench/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using bench::ScratchFolder;

namespace fs = std::filesystem;
using Torvik::Aeloria::CommandLine;
using Torvik::Aeloria::GameApp;
using Torvik::Aeloria::Replay;
using Torvik::Aeloria::ReplayCheck;
using Torvik::Aeloria::ReplayShelf;

/// The replay the game keeps of one autopilot run of `level` (at most a minute), or nothing.
std::optional<Replay> RecordRun(const fs::path& data, int level) {
    auto parsed = CommandLine::Parse({"--headless", "--no-draw", "--content", AELORIA_CONTENT_DIR,
                                      "--data-dir", data.string(), "--level", std::to_string(level),
                                      "--autopilot", "--seed", "7", "--max-seconds", "60"});
    if (!parsed.ShouldRun()) {
        return std::nullopt;
    }
    {
        GameApp game(parsed.options);
        if (!game.Start() || game.Run() != 0) {
            return std::nullopt;
        }
    }
    eng::Result<Replay> replay = ReplayShelf::Load(ReplayShelf(data).LastPath());
    return replay ? std::optional<Replay>(std::move(replay).Value()) : std::nullopt;
}

void BM_ReplayCheckPlayBack(benchmark::State& state) {
    const fs::path data = ScratchFolder("check");
    fs::remove_all(data);
    const std::optional<Replay> replay = RecordRun(data, static_cast<int>(state.range(0)));
    if (!replay) {
        state.SkipWithError("the autopilot's run was not kept");
        return;
    }
    std::string verdict;
    for (auto _ : state) {
        verdict = ReplayCheck::PlayBack(*replay, AELORIA_CONTENT_DIR, data).Message();
        benchmark::DoNotOptimize(verdict);
    }
    fs::remove_all(data);
    if (!verdict.empty()) {
        state.SkipWithError(("the run's own replay does not hold: " + verdict).c_str());
        return;
    }
    state.counters["run_seconds"] = static_cast<double>(replay->frames) / 60.0;
    state.SetLabel("boot + menu + run, headless, nothing drawn");
}
BENCHMARK(BM_ReplayCheckPlayBack)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same playback cut to its first frame: what a check costs before the run itself (the boot
// of a second game, the content read again, the menu frames).
void BM_ReplayCheckBootOnly(benchmark::State& state) {
    const fs::path data = ScratchFolder("boot");
    fs::remove_all(data);
    std::optional<Replay> replay = RecordRun(data, 1);
    if (!replay || replay->tilt.empty()) {
        state.SkipWithError("the autopilot's run was not kept");
        return;
    }
    replay->frames = 1;
    replay->tilt.resize(1);
    replay->tilt.front().frames = 1;
    replay->keys.clear();
    replay->pointers.clear();
    replay->notes.clear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReplayCheck::PlayBack(*replay, AELORIA_CONTENT_DIR, data).Ok());
    }
    fs::remove_all(data);
}
BENCHMARK(BM_ReplayCheckBootOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReplayCheckNothingToCheck(benchmark::State& state) {
    const fs::path data = ScratchFolder("trusted");
    fs::remove_all(data);
    if (!RecordRun(data, 1)) {
        state.SkipWithError("the autopilot's run was not kept");
        return;
    }
    for (auto _ : state) {
        ReplayCheck::CheckShelf(AELORIA_CONTENT_DIR, data);
    }
    fs::remove_all(data);
    state.SetLabel("one trusted best kept");
}
BENCHMARK(BM_ReplayCheckNothingToCheck)->Unit(benchmark::kMicrosecond);

} // namespace
