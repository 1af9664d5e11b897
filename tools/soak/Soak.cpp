#include "tools/soak/Soak.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/platform/QuitSignals.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/GameData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>

namespace Torvik::Aeloria::Soak {
namespace fs = std::filesystem;
namespace {

/// The growth in resident memory that still counts as flat, after warm-up.
constexpr double kMaxGrowth = 0.10;
constexpr float kRunSeconds = 90.0f;

// The first two fields of statm are the total and the resident size in pages. With pages of 4096
// bytes, 2560 resident pages give 10 MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The save document as the store holds it on the disk.
GameDataState SavedState(const fs::path& data) {
    eng::PreferenceStore store(data / "prefs.json", eng::PreferenceStore::WriteMode::Immediate);
    GameDataState state;
    // A store that does not read counts as no progress, which the soak reports as a loss.
    static_cast<void>(GameData::ReadDocument(store.GetString("GameData"), state));
    return state;
}

/// Samples resident memory while a run plays, once a game second: the run's highest reading.
class MemoryProbe : public eng::WorldService {
public:
    double peak = 0.0;
    void OnFrameEnd(eng::World& world) override {
        if (world.GetTime().frameCount % 60 == 0) {
            peak = std::max(peak, ResidentMiB());
        }
    }
};

/// A quit signal arrived: the run it ended was the last. Each game clears the signal when it
/// starts, so the one that never clears is read.
bool StopRequested() {
    return eng::QuitSignals::EverReceived() != 0;
}

} // namespace

// Gives a zero-based index, not a count: with records 0 to 2 unlocked it is 2. When no record is
// unlocked it is 0, so the first level can still be drawn.
int Runner::HighestUnlockedLevel() const {
    const GameDataState saved = SavedState(m_settings.data);
    int highest = 0;
    for (std::size_t i = 0; i < saved.levelDatas.size(); ++i) {
        if (saved.levelDatas[i].isUnlocked) {
            highest = static_cast<int>(i);
        }
    }
    return highest;
}

double Runner::PlayRun(int level, std::uint32_t seed, double& gameSeconds) {
    // Inside the data folder, which the soak empties and owns, never beside it.
    const fs::path trace = m_settings.data / "soak-trace.jsonl";
    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.maxFrames = static_cast<std::uint64_t>((kRunSeconds + 10.0f) * 60.0f);
    options.app.seed = seed;
    options.app.contentDir = m_settings.content.string();
    options.app.dataDir = m_settings.data.string();
    options.level = level + 1;
    options.autopilot = true;
    options.maxSeconds = kRunSeconds;
    options.tracePath = trace.string();
    double peak = 0.0;
    {
        GameApp app(options);
        if (!app.Start()) {
            return 0.0;
        }
        MemoryProbe& probe = app.GetWorld().AddService<MemoryProbe>();
        app.Run();
        peak = probe.peak;
        gameSeconds += app.GetWorld().GetTime().time;
    }
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const eng::Json event = eng::ParseJson(line).ValueOr({});
        const std::string name = event.is_object() ? event.value("event", "") : "";
        if (name == "coins") {
            m_counted.coins += event.value("added", 0);
        } else if (name == "run_end" && event.value("state", "") == "Completed") {
            m_counted.completedLevels.insert(level);
            ++m_counted.completedRuns;
        }
    }
    ++m_counted.runs;
    return peak;
}

int Runner::Run() {
    fs::remove_all(m_settings.data);
    fs::create_directories(m_settings.data);
    const double span = m_settings.gameHours * 3600.0;
    const auto started = std::chrono::steady_clock::now();
    std::mt19937 random(m_settings.seed);
    double gameSeconds = 0.0;
    double warmedUp = 0.0;
    double peak = 0.0;
    double nextReport = 0.0;
    double last = 0.0;
    while (gameSeconds < span && !StopRequested()) {
        const int level = std::uniform_int_distribution<int>(0, HighestUnlockedLevel())(random);
        // Measured while the run plays: between runs the whole game is gone, and only a leak
        // that outlives it would show there.
        const double resident = PlayRun(level, random(), gameSeconds);
        if (warmedUp == 0.0 && gameSeconds >= span * m_settings.warmUpShare) {
            warmedUp = resident;
        }
        peak = warmedUp > 0.0 ? std::max(peak, resident) : peak;
        last = resident;
        if (gameSeconds >= nextReport) {
            std::printf("%6.2f game h  %5d runs  %7.1f MiB resident in the run, %7.1f MiB between runs\n",
                        gameSeconds / 3600.0, m_counted.runs, resident, ResidentMiB());
            std::fflush(stdout);
            nextReport += span / 16.0;
        }
    }
    const double final = last;
    const double growth = warmedUp > 0.0 ? (final - warmedUp) / warmedUp : 0.0;
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (StopRequested()) {
        std::printf("stopped on %s\n", eng::QuitSignals::Name(eng::QuitSignals::EverReceived()));
    }
    std::printf("played %.2f game h in %.0f real s: %d runs, %d completed\n", gameSeconds / 3600.0,
                realSeconds, m_counted.runs, m_counted.completedRuns);
    std::printf("resident memory in a run after warm-up %.1f MiB, in the last run %.1f MiB, highest %.1f "
                "MiB: growth %+.1f %% "
                "(bound %.0f %%)\n",
                warmedUp, final, peak, growth * 100.0, kMaxGrowth * 100.0);

    const GameDataState saved = SavedState(m_settings.data);
    std::set<int> passed;
    for (std::size_t i = 0; i < saved.levelDatas.size(); ++i) {
        if (saved.levelDatas[i].isPassed) {
            passed.insert(static_cast<int>(i));
        }
    }
    const bool coinsMatch = saved.coin == m_counted.coins;
    const bool levelsMatch = passed == m_counted.completedLevels;
    std::printf("saved coins %d, coins picked up %lld: %s\n", saved.coin, m_counted.coins,
                coinsMatch ? "match" : "MISMATCH");
    std::printf("saved passed levels %zu, levels completed %zu: %s\n", passed.size(),
                m_counted.completedLevels.size(), levelsMatch ? "match" : "MISMATCH");
    return coinsMatch && levelsMatch && growth <= kMaxGrowth ? 0 : 1;
}

} // namespace Torvik::Aeloria::Soak
