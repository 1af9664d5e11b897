// Drawing one full frame at 1080 × 1920 with the software renderer: the cost of a busy gameplay
// screen (100 sprites, 30 texts) in headless runs and screenshots.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The 99 grid sprites pick from these five pictures with i % 5, so many draws share few pictures.
// The 5 is written out where it is used, so a change in this list's length needs the same change
// there.
const char* const kArt[] = {"art/platforms/meadow/big.svg", "art/items/coin_0.svg",
                            "art/enemies/slime_walk_0.svg", "art/characters/fox/Idle_0.svg",
                            "art/decorations/bush.svg"};

void BuildBusyScene(eng::World& world) {
    eng::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(eng::Camera::kMainCameraTag);
    cameraObject.AddComponent<eng::Camera>();
    // The backdrop and the 99 sprites of the grid make up the 100 that the benchmark's label
    // states as plain text.
    auto& backdrop =
        world.CreateObject("Backdrop").AddComponent<eng::SpriteRenderer>("art/backdrops/meadow/far.svg");
    backdrop.sortingOrder = -10;
    for (int i = 0; i < 99; ++i) {
        eng::GameObject& object = world.CreateObject("Sprite");
        // Nine columns by eleven rows: i % 9 picks the column and the whole-number division i / 9
        // the row. The first sprite lands at (-4, -7.5); the last, i = 98, is in column 8 of row
        // 10, at (4, 6.5).
        object.GetTransform().SetPosition(
            {-4.0f + static_cast<float>(i % 9), -7.5f + static_cast<float>(i / 9) * 1.4f});
        object.AddComponent<eng::SpriteRenderer>(kArt[i % 5]);
    }
    eng::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    for (int i = 0; i < 30; ++i) {
        eng::GameObject& object = world.CreateObject("Text");
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        // Three columns by ten rows, at x = 180, 540 or 900. The last text, i = 29, is in column 2
        // of row 9, at (900, 1720), so the grid spans most of the 1920-high frame.
        eng::RectTransform::Place(
            object.AddComponent<eng::RectTransform>(), {0.0f, 0.0f},
            {180.0f + static_cast<float>(i % 3) * 360.0f, 100.0f + static_cast<float>(i / 3) * 180.0f},
            {340.0f, 80.0f});
        // Multiplying by 137 gives each text its own string, from "Score 0" to "Score 3973", so no
        // two can share a picture.
        object.AddComponent<eng::UIText>("Score " + std::to_string(i * 137)).fontSize = 56.0f;
    }
}

/// One frame with every picture and text already in the cache, as in a running game.
void BM_DrawFullFrame(benchmark::State& state) {
    eng::World world;
    world.AddService<eng::UISystem>();
    auto& textures = world.AddService<eng::TextureCache>(AELORIA_CONTENT_DIR);
    world.AddService<eng::Renderer>(textures, std::make_unique<eng::OffscreenSurface>(1080, 1920));
    BuildBusyScene(world);
    // The first frame runs before the timed loop, which keeps the one-time cost of loading
    // pictures and rasterising texts out of the measurement.
    world.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        world.RunFrame(1.0 / 60.0);
    }
    state.SetLabel("1080x1920, 100 sprites, 30 texts");
}
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMillisecond);

/// The same frame when every text changes (counters ticking): each is rasterised again.
void BM_DrawFullFrameChangingTexts(benchmark::State& state) {
    eng::World world;
    world.AddService<eng::UISystem>();
    auto& textures = world.AddService<eng::TextureCache>(AELORIA_CONTENT_DIR);
    world.AddService<eng::Renderer>(textures, std::make_unique<eng::OffscreenSurface>(1080, 1920));
    BuildBusyScene(world);
    world.RunFrame(1.0 / 60.0);
    // Collected once, after the scene is complete, so the search is not timed; the loop only
    // changes the texts and adds or removes none.
    const auto texts = world.FindComponents<eng::UIText>();
    int tick = 0;
    for (auto _ : state) {
        // Counting up before use makes the string differ from the one of the frame before,
        // starting with "Score 1".
        ++tick;
        for (eng::UIText* text : texts) {
            text->text = "Score " + std::to_string(tick);
        }
        world.RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_DrawFullFrameChangingTexts)->Unit(benchmark::kMillisecond);

} // namespace
