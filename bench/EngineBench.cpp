// The engine's per-frame overhead and the cost of one preference-store write.

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Both hooks are overridden with empty bodies, so the time measured is the world's own work per
// component and not anything the component does.
struct Idle : eng::Component {
    void Update() override {}
    void FixedUpdate() override {}
};

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_FrameWithIdleComponents(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < state.range(0); ++i) {
        world.CreateObject().AddComponent<Idle>();
    }
    // One frame runs untimed, so work done only on a component's first frame stays out of the
    // figures.
    world.RunFrame(kFrameSeconds);
    for (auto _ : state) {
        world.RunFrame(kFrameSeconds);
    }
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
    eng::World world;
    Idle& owner = world.CreateObject().AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) {
        owner.Invoke([] {}, 1.0e9); // never due while we measure
    }
    world.RunFrame(kFrameSeconds);
    for (auto _ : state) {
        world.RunFrame(kFrameSeconds);
    }
    // Read after the timed loop: a count still at the argument, 10000, shows the queue stayed full
    // throughout.
    state.counters["pending"] = static_cast<double>(world.PendingTaskCount());
}
BENCHMARK(BM_FrameWithPendingDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The process id keeps two benchmark processes apart. The file gets a folder of its own because
// the callers delete its whole parent folder when they finish.
std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() / ("aeloria-bench-" + std::to_string(::getpid())) /
           "prefs.json";
}

// Whole records are appended until the size reaches 4096, so the text overshoots a little: 55
// records of 74 bytes make 4070, and the 56th brings it to 4144. It ends in a comma and is stored
// as an opaque string, not as valid JSON.
std::string FourKilobyteDocument() {
    std::string document;
    while (document.size() < 4096) {
        document += R"({"level":12,"star":3,"highScore":123456,"unlocked":true,"isPassed":false},)";
    }
    return document;
}

// The cost the main thread pays: serialising and handing over to the writer thread.
void BM_PreferenceSaveMainThread(benchmark::State& state) {
    const auto file = BenchFile();
    {
        // The inner block destroys the store before its folder is removed; otherwise the folder
        // would be deleted under a store still in use.
        eng::PreferenceStore store(file);
        const std::string document = FourKilobyteDocument();
        int i = 0;
        for (auto _ : state) {
            // The appended counter makes each value differ from the one before, so no save repeats
            // the stored text. Building that string is part of the measured time.
            store.SetString("GameData", document + std::to_string(i++));
        }
        state.counters["disk_writes"] = static_cast<double>(store.WriteCount());
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_PreferenceSaveMainThread)->Unit(benchmark::kMicrosecond);

// The whole write as the writer thread does it: temporary file, flush to disk, rename.
void BM_PreferenceSaveToDisk(benchmark::State& state) {
    const auto file = BenchFile();
    {
        eng::PreferenceStore store(file, eng::PreferenceStore::WriteMode::Immediate);
        const std::string document = FourKilobyteDocument();
        int i = 0;
        for (auto _ : state) {
            store.SetString("GameData", document + std::to_string(i++));
        }
        state.counters["bytes"] = static_cast<double>(store.SerializedText().size());
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_PreferenceSaveToDisk)->Unit(benchmark::kMicrosecond);

} // namespace
