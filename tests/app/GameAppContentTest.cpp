#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

TEST(GameAppContent, AMisspeltSoundTheCodePlaysStopsTheStartWithTheFileAndTheEntry) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-app-content-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(AELORIA_CONTENT_DIR, folder / "content", fs::copy_options::recursive);
    const fs::path list = folder / "content/sounds/sounds.json";
    eng::Json sounds = eng::Json::parse(std::ifstream(list));
    sounds["jmup"] = sounds["jump"];
    sounds.erase("jump");
    std::ofstream(list) << sounds.dump(2);

    CommandLineOptions options;
    options.app.headless = true;
    options.app.drawNothing = true;
    options.app.contentDir = folder / "content";
    options.app.dataDir = (folder / "data").string();
    ::testing::internal::CaptureStderr();
    {
        GameApp game(options);
        EXPECT_FALSE(game.Start());
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "aeloria: the content cannot be used: " + list.string() +
                           ": jump: the game plays this sound, but the list has no entry for it\n");
    EXPECT_FALSE(fs::exists(folder / "data/prefs.json")) << "nothing ran on half the content";
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
