// A real gameplay frame of the shipped game drawn straight into memory and through SDL's own blits:
// the two pictures match within one level per channel.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/HeadlessScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// Frames enough for the menu, the tap on play and a few seconds of the autopilot's climb.
constexpr int kFrames = 420;

/// The last of `kFrames` frames of the autopilot's run (its seed is fixed) of level 1 at 1080 × 1920.
SDL_Surface* DrawRun(bool directPixels) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-direct-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    CommandLineOptions options;
    options.app.headless = true;
    options.app.contentDir = AELORIA_CONTENT_DIR;
    options.app.dataDir = (folder / "data").string();
    options.level = 1;
    options.autopilot = true;
    SDL_Surface* frame = nullptr;
    {
        GameApp app(options);
        if (app.Start()) {
            eng::World& world = app.GetWorld();
            eng::Renderer* renderer = world.FindService<eng::Renderer>();
            renderer->SetDirectPixelsEnabled(directPixels);
            world.LoadSceneNow("Menu");
            for (int i = 0; i < kFrames; ++i) {
                world.RunFrame(1.0 / 60.0);
            }
            frame = SDL_DuplicateSurface(renderer->Surface()->MemoryPixels());
        }
    }
    fs::remove_all(folder);
    return frame;
}

TEST(DirectPixelsGameplay, ARunsFrameMatchesSdlsOwnDrawingOfIt) {
    SDL_Surface* direct = DrawRun(true);
    SDL_Surface* reference = DrawRun(false);
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(direct->w, 1080);
    const eng::test::FrameDifference difference = eng::test::Compare(direct, reference);
    EXPECT_LE(difference.largest, 1) << eng::test::Describe(difference);
    SDL_FreeSurface(direct);
    SDL_FreeSurface(reference);
}

} // namespace
} // namespace Torvik::Aeloria
