// The ghost track an autopilot run keeps with its replay: its size as the replay file holds it
// (base64 text), per minute of play, on an easy and a hard level, and the time it takes to read
// a minute's track back when a run starts.

#include "bench/AutopilotRun.h"
#include "game/replay/ReplayRecorder.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using bench::AutopilotRun;
using bench::kFrame;
using Torvik::Aeloria::GhostTrack;
using Torvik::Aeloria::ReplayRecorder;

constexpr double kStepsPerMinute = 60.0 / 0.02;
/// A run the autopilot has not ended by then is cut there: three minutes of frames.
constexpr int kMaxRunFrames = 3 * 60 * 60;

/// The track of one whole autopilot run of `level`, or nothing when the run did not start.
std::optional<GhostTrack> PlayOneRun(int level) {
    AutopilotRun run({.level = level});
    if (!run.IsPlaying()) {
        return std::nullopt;
    }
    for (int frame = 0; frame < kMaxRunFrames && run.IsPlaying(); ++frame) {
        run.World().RunFrame(kFrame);
    }
    const ReplayRecorder* recorder = run.World().FindService<ReplayRecorder>();
    if (!recorder || !recorder->Current()) {
        return std::nullopt;
    }
    return recorder->Current()->ghost;
}

void BM_GhostTrackSize(benchmark::State& state) {
    const std::optional<GhostTrack> track = PlayOneRun(static_cast<int>(state.range(0)));
    if (!track || track->Empty()) {
        state.SkipWithError("the autopilot's run kept no track");
        return;
    }
    std::size_t textBytes = 0;
    for (auto _ : state) {
        textBytes = track->Encode().size();
        benchmark::DoNotOptimize(textBytes);
    }
    const double minutes = static_cast<double>(track->Steps()) / kStepsPerMinute;
    state.counters["steps"] = static_cast<double>(track->Steps());
    state.counters["text_bytes"] = static_cast<double>(textBytes);
    state.counters["bytes_per_minute"] = static_cast<double>(textBytes) / minutes;
    state.counters["bytes_per_step"] = static_cast<double>(textBytes) / static_cast<double>(track->Steps());
    state.SetLabel("goal: bytes_per_minute <= 6000");
}
BENCHMARK(BM_GhostTrackSize)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

void BM_GhostTrackReadAMinute(benchmark::State& state) {
    const std::optional<GhostTrack> played = PlayOneRun(1);
    if (!played || played->Empty()) {
        state.SkipWithError("the autopilot's run kept no track");
        return;
    }
    // A minute of steps: the run's track over and over, as one track.
    GhostTrack minute;
    for (std::size_t step = 0; minute.Steps() < static_cast<std::size_t>(kStepsPerMinute); ++step) {
        minute.Add(played->At(step % played->Steps()));
    }
    const std::string text = minute.Encode();
    for (auto _ : state) {
        eng::Result<GhostTrack> read = GhostTrack::Decode(text, minute.Steps());
        benchmark::DoNotOptimize(read);
    }
    state.SetLabel("goal: well under a frame (16 ms)");
}
BENCHMARK(BM_GhostTrackReadAMinute)->Unit(benchmark::kMicrosecond);

} // namespace
