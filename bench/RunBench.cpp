// Whole runs played by the autopilot, started as the game starts (the application, its content
// and scenes, headless): the cost of the game's own frame without drawing (`--no-draw`), as
// simulations and tests run it, observer included; the same with thousands of extra pooled,
// inactive platforms, which should cost nothing; and with drawing at 1080 × 1920, as headless
// screenshots do, with the run's effects and without them (their cost: dust, sparks, labels, squash
// and stretch; drawing between physics poses is in both). Each prints its goal in its label.

#include "bench/AutopilotRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using bench::AutopilotRun;
using bench::kFrame;
using bench::RunSetup;

/// One game frame per iteration; a run that has ended is replaced by a fresh one, off the clock.
void PlayFrames(benchmark::State& state, const RunSetup& setup) {
    auto run = std::make_unique<AutopilotRun>(setup);
    if (!run->IsPlaying()) {
        state.SkipWithError("the autopilot's run did not start");
        return;
    }
    std::int64_t runs = 1;
    for (auto _ : state) {
        if (!run->IsPlaying()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<AutopilotRun>(setup);
            ++runs;
            state.ResumeTiming();
        }
        run->World().RunFrame(kFrame);
    }
    // Game seconds per real second: how many times faster than real time the run plays.
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["runs"] = static_cast<double>(runs);
}

void BM_AutopilotRunWithoutDrawing(benchmark::State& state) {
    PlayFrames(state, {.level = static_cast<int>(state.range(0))});
    state.SetLabel("goal: realtime_x >= 1000");
}
BENCHMARK(BM_AutopilotRunWithoutDrawing)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_AutopilotFrameWithPooledPlatforms(benchmark::State& state) {
    PlayFrames(state, {.extraPooledPlatforms = static_cast<int>(state.range(0))});
    state.SetLabel("goal: extra:3200 within 1.2x of extra:0");
}
BENCHMARK(BM_AutopilotFrameWithPooledPlatforms)
    ->ArgName("extra")
    ->Arg(0)
    ->Arg(3200)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_AutopilotRunDrawn1080x1920(benchmark::State& state) {
    const bool effects = state.range(0) != 0;
    PlayFrames(state, {.drawing = true, .withoutEffects = !effects});
    state.SetLabel(std::string(effects ? "with" : "without") + " effects, 1080x1920, goal: <= 3 ms");
}
BENCHMARK(BM_AutopilotRunDrawn1080x1920)
    ->ArgName("effects")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
