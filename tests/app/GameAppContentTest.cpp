/*
 * Breaks one entry at a time in a copy of the real content and checks that GameApp::Start refuses
 * it, naming the file and the entry on stderr. Each case copies the content folder, edits one JSON
 * file and starts a headless game on the copy, so the original content stays untouched.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// Changes the JSON file `path` in place.
void Edit(const fs::path& path, const std::function<void(eng::Json&)>& change) {
    // The reading stream is closed at the end of this statement, before the same file is opened
    // again for writing.
    eng::Json document = eng::Json::parse(std::ifstream(path));
    change(document);
    std::ofstream(path) << document.dump(1);
}

TEST(GameAppContent, ContentWithoutANameTheCodeAsksForStopsTheStartWithTheFileAndTheEntry) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-app-content-" + std::to_string(::getpid()));
    const fs::path content = folder / "content";
    const struct {
        const char* file;
        std::function<void(eng::Json&)> change;
        std::string message;
    } cases[] = {
        {"sounds/sounds.json",
         [](eng::Json& j) {
             // The sound stays in the list under a misspelled name, so only a check by name can
             // notice that "jump" is gone.
             j["jmup"] = j["jump"];
             j.erase("jump");
         },
         "jump: the game plays this sound, but the list has no entry for it"},
        {"art/manifest.json", [](eng::Json& j) { j["characters"][0]["states"].erase("Jump"); },
         "characters[0].states.Jump: missing"},
        {"art/manifest.json", [](eng::Json& j) { j["characters"][1]["states"]["Idle"]["loop"] = 1; },
         "characters[1].states.Idle.loop: should be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the previous case's edit, which would otherwise be reported too.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(AELORIA_CONTENT_DIR, content, fs::copy_options::recursive);
        Edit(content / c.file, c.change);

        CommandLineOptions options;
        options.app.headless = true;
        options.app.drawNothing = true;
        options.app.contentDir = content;
        options.app.dataDir = (folder / "data").string();
        ::testing::internal::CaptureStderr();
        {
            // The inner scope destroys the game before the captured text is read, so output from
            // its destructor counts as well.
            GameApp game(options);
            EXPECT_FALSE(game.Start());
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "aeloria: the content cannot be used: " + (content / c.file).generic_string() + ": " +
                      c.message + "\n");
        EXPECT_FALSE(fs::exists(folder / "data/prefs.json")) << "nothing ran on half the content";
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
