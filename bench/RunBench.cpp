// Whole runs played by the autopilot, started as the game starts (the application, its content
// and scenes, headless): the cost of the game's own frame without drawing (`--no-draw`), as
// simulations and tests run it, observer included; the same with thousands of extra pooled,
// inactive platforms, which should cost nothing; and with drawing at 1080 × 1920, as headless
// screenshots do. Each prints its goal in its label.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/pooling/PoolersManager.h"
#include "game/run/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Torvik::Aeloria::Autopilot;
using Torvik::Aeloria::CommandLine;
using Torvik::Aeloria::GameApp;
using Torvik::Aeloria::GameManager;
using Torvik::Aeloria::GameState;
using Torvik::Cistern::PoolersManager;
using Torvik::Cistern::PoolerTarget;

constexpr double kFrame = 1.0 / 60.0;
/// Enough frames for the boot, the scene change and the tap on the play button.
constexpr int kMaxStartFrames = 1200;

/// The pool of small meadow platforms, which every level's pooler holds.
constexpr const char* kPlatformPool = "p-132b79bdc1e9";

/// How a benchmark's runs are played.
struct RunSetup {
    bool drawing = false;
    int level = 1;
    /// Inactive platforms added to the pool before play, beyond the configured ones.
    int extraPooledPlatforms = 0;
};

/// The game booted headless with a fresh progress folder, the autopilot playing a level.
class AutopilotRun {
public:
    explicit AutopilotRun(const RunSetup& setup) {
        fs::remove_all(m_folder);
        const auto parsed =
            CommandLine::Parse({"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir",
                                m_folder.string(), "--level", std::to_string(setup.level), "--autopilot"});
        m_app = parsed.ShouldRun() ? std::make_unique<GameApp>(parsed.options) : nullptr;
        if (!m_app || !m_app->Start()) {
            std::fprintf(stderr, "RunBench: the game cannot start\n");
            m_app.reset();
            return;
        }
        World().FindService<eng::Renderer>()->SetDrawingEnabled(setup.drawing);
        World().LoadSceneNow("Menu");
        AddPooledPlatforms(setup.extraPooledPlatforms);
        for (int i = 0; i < kMaxStartFrames && !IsPlaying(); ++i) {
            World().RunFrame(kFrame);
        }
    }
    ~AutopilotRun() {
        m_app.reset();
        fs::remove_all(m_folder);
    }

    eng::World& World() const { return m_app->GetWorld(); }
    /// The run is in play and the autopilot still steers it.
    bool IsPlaying() const {
        const GameManager* run = m_app ? GameManager::Ins() : nullptr;
        const Autopilot* pilot = m_app ? World().FindService<Autopilot>() : nullptr;
        return run && run->state == GameState::Playing && pilot && !pilot->IsDone();
    }

private:
    /// Made as the pool manager makes its starting instances: built, then put away inactive.
    void AddPooledPlatforms(int count) {
        PoolersManager* pools = PoolersManager::Ins();
        const eng::TemplatePtr platform =
            pools ? pools->GetObjectTemplate(PoolerTarget::NONE, kPlatformPool) : nullptr;
        if (!platform) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            eng::GameObject& instance = World().Instantiate(*platform);
            World().DontDestroyOnLoad(instance);
            instance.SetActive(false);
            pools->GetPooleds(PoolerTarget::NONE)->emplace_back(instance);
        }
    }

    fs::path m_folder = fs::temp_directory_path() / ("aeloria-bench-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> m_app;
};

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
    PlayFrames(state, {.drawing = true});
    state.SetLabel("1080x1920, goal: <= 3 ms");
}
BENCHMARK(BM_AutopilotRunDrawn1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
