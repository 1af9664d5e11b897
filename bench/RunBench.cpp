// A whole run of level 1 played by the autopilot, started as the game starts (the application,
// its content and scenes, headless): the cost of the game's own frame without drawing, as
// simulations and tests run it, and with drawing at 1080 × 1920, as headless screenshots do.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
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

constexpr double kFrame = 1.0 / 60.0;
/// Enough frames for the boot, the scene change and the tap on the play button.
constexpr int kMaxStartFrames = 1200;

/// The game booted headless with a fresh progress folder, the autopilot playing level 1.
class AutopilotRun {
public:
    explicit AutopilotRun(bool drawing) {
        fs::remove_all(m_folder);
        const auto parsed = CommandLine::Parse({"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir",
                                                m_folder.string(), "--level", "1", "--autopilot"});
        m_app = parsed.ShouldRun() ? std::make_unique<GameApp>(parsed.options) : nullptr;
        if (!m_app || !m_app->Start()) {
            std::fprintf(stderr, "RunBench: the game cannot start\n");
            m_app.reset();
            return;
        }
        World().FindService<eng::Renderer>()->SetDrawingEnabled(drawing);
        World().LoadSceneNow("Menu");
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
    fs::path m_folder = fs::temp_directory_path() / ("aeloria-bench-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> m_app;
};

/// One game frame per iteration; a run that has ended is replaced by a fresh one, off the clock.
void PlayFrames(benchmark::State& state, bool drawing) {
    auto run = std::make_unique<AutopilotRun>(drawing);
    if (!run->IsPlaying()) {
        state.SkipWithError("the autopilot's run did not start");
        return;
    }
    std::int64_t runs = 1;
    for (auto _ : state) {
        if (!run->IsPlaying()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<AutopilotRun>(drawing);
            ++runs;
            state.ResumeTiming();
        }
        run->World().RunFrame(kFrame);
    }
    state.counters["game_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    state.counters["runs"] = static_cast<double>(runs);
}

void BM_AutopilotRunWithoutDrawing(benchmark::State& state) {
    PlayFrames(state, false);
}
BENCHMARK(BM_AutopilotRunWithoutDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AutopilotRunDrawn1080x1920(benchmark::State& state) {
    PlayFrames(state, true);
    state.SetLabel("1080x1920");
}
BENCHMARK(BM_AutopilotRunDrawn1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
