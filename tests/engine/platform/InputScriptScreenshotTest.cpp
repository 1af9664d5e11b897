/*
 * Runs a whole headless Application with a script that asks for a screenshot, once with drawing
 * and once with drawNothing, and checks the picture or the failure that results. The player must
 * be added after Start has succeeded and before Run, which plays the script and returns when it
 * asks to quit.
 */
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputScriptPlayer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(InputScriptScreenshotTest, AScreenshotStepWritesTheFrameDrawnBeforeIt) {
    // The process id keeps test runs going on at the same time from sharing one file.
    const fs::path shot =
        fs::temp_directory_path() / ("aeloria-script-" + std::to_string(::getpid()) + ".png");
    ApplicationSettings settings;
    settings.headless = true;
    // Only a backstop, far above the ten frames expected below.
    settings.maxFrames = 600;
    settings.width = 108;
    settings.height = 192;
    settings.contentDir = AELORIA_CONTENT_DIR;
    Application application(settings);
    ASSERT_TRUE(application.Start());
    const Result<InputScript> script =
        InputScript::Parse("{\"screenshot\": \"" + shot.string() + "\"}\n{\"wait\": 0.1}\n", "shot");
    ASSERT_TRUE(script) << script.Message();
    InputScriptPlayer& player = application.GetWorld().AddService<InputScriptPlayer>(*script, true);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(application.GetWorld().GetTime().frameCount, 10u)
        << "a frame to draw, one to write it, 0.1 s of waiting, a last one before quitting";
    // Loading the file again shows that it is a real picture, as wide as the settings asked for.
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 108);
    SDL_FreeSurface(picture);
    fs::remove(shot);
}

TEST(InputScriptScreenshotTest, AScreenshotWithoutPicturesStopsTheScript) {
    ApplicationSettings settings;
    settings.headless = true;
    settings.drawNothing = true;
    settings.maxFrames = 600;
    Application application(settings);
    ASSERT_TRUE(application.Start());
    // Nothing may be written at this path, so there is no file to remove afterwards.
    const fs::path never = fs::temp_directory_path() / "aeloria-script-never.png";
    const Result<InputScript> script =
        InputScript::Parse("{\"wait\": 0.05}\n{\"screenshot\": \"" + never.string() + "\"}\n", "shot");
    ASSERT_TRUE(script) << script.Message();
    InputScriptPlayer& player = application.GetWorld().AddService<InputScriptPlayer>(*script, true);
    application.Run();
    EXPECT_EQ(player.Failure(), "shot:2: the screenshot " + never.string() + " could not be written");
    EXPECT_FALSE(fs::exists(never));
}

} // namespace
} // namespace eng
