// Main-thread cost of a save of the whole progress document: checking its values, writing it as
// text and handing it to the preference store. "Background" is the game's set-up (the store's
// writer thread turns the store into text and does the disk work); "Immediate" writes the file
// where the save is called, for comparison. The goal is for the game's set-up: a save during a
// run (every coin, every score) must fit in a frame with room to spare.
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using namespace Torvik::Aeloria;
namespace fs = std::filesystem;
using WriteMode = eng::PreferenceStore::WriteMode;

constexpr double kGoalP99Micros = 50.0;

void FillProgress(GameData& data) {
    for (int i = 0; i < 30; ++i) {
        data.levelDatas.push_back({true, i % 3 != 0, i % 4, 1000 + 37 * i});
    }
    for (int i = 0; i < 10; ++i) {
        data.playerDatas.push_back({i < 4});
    }
    for (int i = 0; i < 15; ++i) {
        data.questDatas.push_back({i * 13, i % 5 == 0});
    }
    data.timeActions = {{"gift_time", "1700000123.25"}, {"daily_time", "1699990000.5"}};
    data.musicVol = 0.3f;
    data.soundVol = 0.8f;
}

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

void SaveData(benchmark::State& state, WriteMode mode) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-bench-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        eng::PreferenceStore store(folder / "prefs.json", mode);
        Pref::SetStore(&store);
        eng::World world;
        GameData& data = world.CreateObject("GameData").AddComponent<GameData>();
        FillProgress(data);

        std::vector<double> micros;
        micros.reserve(100000);
        for (auto _ : state) {
            ++data.coin;
            const auto start = std::chrono::steady_clock::now();
            data.SaveData();
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        store.Flush();

        state.counters["median_us"] = Percentile(micros, 0.5);
        const double p99 = Percentile(micros, 0.99);
        state.counters["p99_us"] = p99;
        state.counters["p99_goal_us"] = kGoalP99Micros;
        if (mode == WriteMode::Background) {
            char label[64];
            std::snprintf(label, sizeof(label), "p99 %.1f us (goal <= %.0f us): %s", p99, kGoalP99Micros,
                          p99 <= kGoalP99Micros ? "met" : "NOT met");
            state.SetLabel(label);
        }
        state.counters["document_bytes"] = static_cast<double>(data.ToDocument().size());
        state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.FilePath()));
        state.counters["disk_writes_per_save"] =
            static_cast<double>(store.WriteCount()) / static_cast<double>(micros.size());
        Pref::SetStore(nullptr);
    }
    fs::remove_all(folder);
}

void BM_SaveData_Background(benchmark::State& state) {
    SaveData(state, WriteMode::Background);
}
void BM_SaveData_Immediate(benchmark::State& state) {
    SaveData(state, WriteMode::Immediate);
}

} // namespace

BENCHMARK(BM_SaveData_Background)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_SaveData_Immediate)->Unit(benchmark::kMicrosecond)->Iterations(2000);
