// Whole runs played by the autopilot, started as the game starts (the application, its content
// and scenes, headless): the cost of the game's own frame without drawing (`--no-draw`), as
// simulations and tests run it, observer included; the same with thousands of extra pooled,
// inactive platforms, which should cost nothing; and with drawing at 1080 × 1920, as headless
// screenshots do, with the run's effects and without them (their cost: dust, sparks, labels, squash
// and stretch; drawing between physics poses is in both), and each frame timed on its own for its
// median and 99th percentile, drawn straight into memory and, for comparison, through SDL's own
// blits as before. Each prints its goal in its label.

#include "bench/AutopilotRun.h"

#include <benchmark/benchmark.h>

#include "engine/render/BakedPictureCache.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

/// Frames of the result dialog timed after each run ends, before the next run starts: the dim
/// over the whole screen and the dialog are part of what a player sees.
constexpr int kDialogFrames = 90;

/// The frame time below which `percent` of `frameMs` lie (0 when there are none); sorts them.
double Percentile(std::vector<double>& frameMs, int percent) {
    if (frameMs.empty()) {
        return 0.0;
    }
    std::sort(frameMs.begin(), frameMs.end());
    return frameMs[frameMs.size() * static_cast<std::size_t>(percent) / 100];
}

/// Each frame timed on its own, for the median and the 99th percentile a mean hides.
void DrawnFrameCost(benchmark::State& state, const RunSetup& setup) {
    auto run = std::make_unique<AutopilotRun>(setup);
    if (!run->IsPlaying()) {
        state.SkipWithError("the autopilot's run did not start");
        return;
    }
    std::vector<double> frameMs;
    std::vector<double> playMs;
    std::vector<double> dialogMs;
    frameMs.reserve(1 << 16);
    playMs.reserve(1 << 16);
    dialogMs.reserve(1 << 12);
    std::size_t cacheBytes = 0; // the most held at once
    int dialogFramesLeft = kDialogFrames;
    for (auto _ : state) {
        if (!run->IsPlaying() && dialogFramesLeft-- <= 0) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<AutopilotRun>(setup);
            dialogFramesLeft = kDialogFrames;
            state.ResumeTiming();
        }
        const bool onDialog = !run->IsPlaying();
        const auto start = std::chrono::steady_clock::now();
        run->World().RunFrame(kFrame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frameMs.push_back(ms);
        (onDialog ? dialogMs : playMs).push_back(ms);
        const eng::Renderer& renderer = *run->World().FindService<eng::Renderer>();
        cacheBytes = std::max(cacheBytes, renderer.BakedPictures().MemoryBytes() +
                                              renderer.Textures().DirectDrawingBytes());
    }
    state.counters["median_ms"] = Percentile(frameMs, 50);
    state.counters["p99_ms"] = Percentile(frameMs, 99);
    // The frames in play and those on the result dialog, apart.
    state.counters["play_p99_ms"] = Percentile(playMs, 99);
    state.counters["dialog_median_ms"] = Percentile(dialogMs, 50);
    // The tinted copies, composed panels, runs and SDL-made copies kept beside the pictures.
    state.counters["cache_MB"] = static_cast<double>(cacheBytes) / (1 << 20);
}

void BM_DrawnFrameCost(benchmark::State& state) {
    const bool tall = state.range(1) == 1440;
    const RunSetup setup{
        .drawing = true, .directPixels = state.range(0) != 0, .size = tall ? "1440x3120" : ""};
    DrawnFrameCost(state, setup);
    const std::string shape = tall ? "1440x3120" : "1080x1920";
    const std::string goal = tall ? "3 ms" : "1 ms";
    state.SetLabel(setup.directPixels ? shape + ", goal: median <= " + goal + ", p99 <= 1.5x median" +
                                            (eng::PixelBlend::UsesAvx2() ? " (AVX2)" : "")
                                      : shape + ", through SDL's blits (before)");
}
BENCHMARK(BM_DrawnFrameCost)
    ->ArgNames({"direct", "width"})
    ->Args({0, 1080})
    ->Args({1, 1080})
    ->Args({1, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The endless climb drawn, frame by frame: its backdrops and zones.
void BM_DrawnEndlessFrameCost(benchmark::State& state) {
    DrawnFrameCost(state, {.drawing = true, .endless = true});
    state.SetLabel("1080x1920, endless climb");
}
BENCHMARK(BM_DrawnEndlessFrameCost)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
