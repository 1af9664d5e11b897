// Heap allocations per frame of a game that has settled: the menu standing idle, and a run played
// by the autopilot, without and with drawing. Every `operator new` of this program is counted.
// Goal: none in a steady frame. Those of other threads (the save writer's) are counted apart, as
// "writer_allocs_per_frame". AELORIA_ALLOC_SITES=1 prints where the counted ones come from.

#include "bench/AllocationSites.h"
#include "bench/AutopilotRun.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// The game's frames run on the benchmark's thread; the save writer's thread writes files beside
// them, off the frame, and is counted apart.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_otherThreadAllocations{0};
thread_local bool t_gameThread = false;
/// Only the counted frames' allocations are worth a call stack.
std::atomic<bool> g_counting{false};

// Out of line, so that the sites' stacks always start three frames above the note.
[[gnu::noinline]] void* CountedAllocation(std::size_t size) {
    if (t_gameThread) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_counting.load(std::memory_order_relaxed)) {
            bench::AllocationSites::Note();
        }
    } else {
        g_otherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size ? size : 1);
}

} // namespace

// All kept out of line: inlined, GCC sees `free` meet a pointer from `operator new` (or `delete`
// one from `malloc`) and warns, though here each `new` is `malloc` underneath.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* memory = CountedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

using bench::AutopilotRun;
using bench::kFrame;
using bench::RunSetup;

/// Frames a game runs before its frames count as steady: the boot, the scene change, the first
/// pictures and texts.
constexpr int kWarmUpFrames = 180;

/// Counts the allocations of the timed frames only.
class AllocationCount {
public:
    void Resume() {
        t_gameThread = true;
        m_since = g_allocations.load();
        m_otherSince = g_otherThreadAllocations.load();
        g_counting = true;
    }
    void Pause() {
        g_counting = false;
        m_counted += g_allocations.load() - m_since;
        m_otherCounted += g_otherThreadAllocations.load() - m_otherSince;
    }
    /// "goal met" when the counted frames allocated nothing.
    std::string Verdict() const { return m_counted == 0 ? "goal met" : "goal NOT met"; }
    void Report(benchmark::State& state) const {
        const auto frames = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        state.counters["allocs_per_frame"] = static_cast<double>(m_counted) / frames;
        state.counters["writer_allocs_per_frame"] = static_cast<double>(m_otherCounted) / frames;
    }

private:
    std::uint64_t m_since = 0;
    std::uint64_t m_counted = 0;
    std::uint64_t m_otherSince = 0;
    std::uint64_t m_otherCounted = 0;
};

void BM_AllocationsPerIdleMenuFrame(benchmark::State& state) {
    const bench::fs::path folder =
        bench::fs::temp_directory_path() / ("aeloria-alloc-" + std::to_string(::getpid()));
    bench::fs::remove_all(folder);
    const auto parsed = bench::CommandLine::Parse(
        {"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir", folder.string()});
    auto app = std::make_unique<bench::GameApp>(parsed.options);
    if (!app->Start()) {
        state.SkipWithError("the game cannot start");
        return;
    }
    eng::World& world = app->GetWorld();
    world.LoadSceneNow("Menu");
    for (int i = 0; i < kWarmUpFrames; ++i) {
        world.RunFrame(kFrame);
    }
    AllocationCount count;
    count.Resume();
    for (auto _ : state) {
        world.RunFrame(kFrame);
    }
    count.Pause();
    count.Report(state);
    bench::AllocationSites::PrintAndClear("idle menu");
    state.SetLabel("1080x1920 drawn, goal: allocs_per_frame = 0, " + count.Verdict());
    app.reset();
    bench::fs::remove_all(folder);
}
BENCHMARK(BM_AllocationsPerIdleMenuFrame)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerRunFrame(benchmark::State& state) {
    const RunSetup setup{.drawing = state.range(0) != 0};
    auto run = std::make_unique<AutopilotRun>(setup);
    for (int i = 0; i < kWarmUpFrames && run->IsPlaying(); ++i) {
        run->World().RunFrame(kFrame);
    }
    if (!run->IsPlaying()) {
        // Replacing it every frame would count nothing but take minutes.
        state.SkipWithError("the run ended during its warm-up: give the benchmark a longer-lived seed");
        return;
    }
    AllocationCount count;
    count.Resume();
    for (auto _ : state) {
        if (!run->IsPlaying()) {
            // A finished run is replaced, off the count: its end and the next start are not steady.
            count.Pause();
            state.PauseTiming();
            run.reset();
            run = std::make_unique<AutopilotRun>(setup);
            for (int i = 0; i < kWarmUpFrames && run->IsPlaying(); ++i) {
                run->World().RunFrame(kFrame);
            }
            state.ResumeTiming();
            count.Resume();
        }
        run->World().RunFrame(kFrame);
    }
    count.Pause();
    count.Report(state);
    bench::AllocationSites::PrintAndClear(setup.drawing ? "run, drawn" : "run, not drawn");
    state.SetLabel(std::string(setup.drawing ? "1080x1920 drawn" : "not drawn") +
                   ", autopilot included, goal: allocs_per_frame = 0, " + count.Verdict());
}
BENCHMARK(BM_AllocationsPerRunFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
