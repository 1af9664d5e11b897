// Drawing the endless climb's backdrops at 1080 × 1920 as the camera climbs: within one zone, and
// through the cross-fade from the sky to space, where both backdrops are drawn.

#include "app/templates/WorldTemplates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/camera/ZoneBackdrops.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Torvik::Aeloria::ZoneBackdrops;

/// Frames timed one by one while the camera climbs 0.05 units a frame from `fromY` (the zones
/// meet at 100 and blend over 12 units), for the median and the slowest frames. Through the blend
/// the far layer fades at a new alpha every frame, folded into the blend without a copy.
void DrawClimb(benchmark::State& state, float fromY) {
    Torvik::Aeloria::WorldTemplates templates;
    if (const eng::Check loaded = templates.Load(AELORIA_CONTENT_DIR); !loaded) {
        state.SkipWithError(loaded.Message().c_str());
        return;
    }
    eng::World world;
    auto& textures = world.AddService<eng::TextureCache>(AELORIA_CONTENT_DIR);
    world.AddService<eng::Renderer>(textures, std::make_unique<eng::OffscreenSurface>(1080, 1920));
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::kMainCameraTag);
    cameraObject.AddComponent<eng::Camera>();
    auto& fader = world.CreateObject("ZoneBackdrops").AddComponent<ZoneBackdrops>();
    fader.zones.blend = 12.0f;
    const char* themes[] = {"backdrop/sky", "backdrop/space"};
    for (std::size_t i = 0; i < 2; ++i) {
        fader.zones.zones.emplace_back().height = i == 0 ? 0.0f : 100.0f;
        fader.SetBackdrop(i, world.Instantiate(*templates.Find(themes[i])));
    }
    // As in a run: the zones' pictures are read at its start, with the camera at the bottom.
    for (int frame = 0; frame < 3; ++frame) {
        world.RunFrame(1.0 / 60.0);
    }
    float y = fromY;
    cameraObject.GetTransform().SetPosition({0.0f, y});
    world.RunFrame(1.0 / 60.0);
    std::vector<double> frameMs;
    for (auto _ : state) {
        y += 0.05f;
        cameraObject.GetTransform().SetPosition({0.0f, y});
        const auto start = std::chrono::steady_clock::now();
        world.RunFrame(1.0 / 60.0);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["max_ms"] = frameMs.back();
}

void BM_ZoneBackdropsInOneZone(benchmark::State& state) {
    DrawClimb(state, 20.0f);
    state.SetLabel("sky alone, 1080x1920");
}
// 240 frames: 12 units of climb, all in the sky.
BENCHMARK(BM_ZoneBackdropsInOneZone)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZoneBackdropsThroughABlend(benchmark::State& state) {
    DrawClimb(state, 94.0f);
    state.SetLabel("sky to space, 1080x1920");
}
// 240 frames: the whole blend from its first frame to its last.
BENCHMARK(BM_ZoneBackdropsThroughABlend)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
