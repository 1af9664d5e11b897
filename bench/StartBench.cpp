// From nothing to the first frame drawn, as `aeloria --headless --frames 1` starts: SDL, the
// content (pictures, sounds, data), the menu scene and one frame at 1080 × 1920.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-start-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
        const auto parsed = Torvik::Aeloria::CommandLine::Parse(
            {"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir", folder.string()});
        auto app = std::make_unique<Torvik::Aeloria::GameApp>(parsed.options);
        if (!app->Start()) {
            state.SkipWithError("the game cannot start");
            return;
        }
        app->GetWorld().LoadSceneNow("Menu");
        app->GetWorld().RunFrame(1.0 / 60.0);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetLabel("1080x1920, goal: <= 250 ms");
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
