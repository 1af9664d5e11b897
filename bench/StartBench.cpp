// From nothing to the first frame drawn, as `aeloria --headless --frames 1` starts: SDL, the
// content (pictures, sounds, data), the menu scene and one frame at 1080 × 1920, with the picture
// cache cold and warm.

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

/// Everything in `folder` but the picture cache, which a warm start keeps.
void ForgetAllButTheCache(const fs::path& folder) {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        if (item.path().filename() != "cache") {
            fs::remove_all(item.path(), error);
        }
    }
}

/// The game started and its first frame drawn; null when it cannot start.
std::unique_ptr<Torvik::Aeloria::GameApp> StartOnce(const fs::path& folder) {
    const auto parsed = Torvik::Aeloria::CommandLine::Parse(
        {"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir", folder.string()});
    auto app = std::make_unique<Torvik::Aeloria::GameApp>(parsed.options);
    if (!app->Start()) {
        return nullptr;
    }
    app->GetWorld().LoadSceneNow("Menu");
    app->GetWorld().RunFrame(1.0 / 60.0);
    return app;
}

// Argument 0: a cold start (a fresh data folder, every picture rasterised); 1: a warm one (the
// pictures read back from the data folder's cache, which an earlier start filled).
void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const fs::path folder = fs::temp_directory_path() / ("aeloria-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    if (warm && !StartOnce(folder)) {
        state.SkipWithError("the game cannot start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (warm) {
            ForgetAllButTheCache(folder);
        } else {
            fs::remove_all(folder);
        }
        state.ResumeTiming();
        auto app = StartOnce(folder);
        if (!app) {
            state.SkipWithError("the game cannot start");
            return;
        }
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetLabel(std::string(warm ? "warm picture cache, 1080x1920, goal: <= 60 ms"
                                    : "cold picture cache, 1080x1920, goal: <= 120 ms"));
}
BENCHMARK(BM_StartToFirstFrameHeadless)
    ->ArgName("warm")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace
