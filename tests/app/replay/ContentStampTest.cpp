/*
 * Stamps a small content folder, edits it and stamps it again: language files must leave the stamp
 * alone, game data must change it.
 */
#include "app/replay/ContentStamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file. The stream is a temporary that
// closes at the end of the statement, so the text is on disk before the next stamp is taken.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(ContentStamp, ChangesWithTheDataButNotWithTheTexts) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-stamp-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    WriteFile(folder / "config/game.json", R"({"minGiftCoins": 50})");
    WriteFile(folder / "lang/de.json", R"({"code": "de", "language": "Deutsch", "texts": {}})");
    const std::string first = ContentStamp::Of(folder);

    WriteFile(folder / "lang/de.json",
              R"({"code": "de", "language": "Deutsch", "texts": {"PLAY": "SPIELEN"}})");
    // Adding a language file must count as little as editing one.
    WriteFile(folder / "lang/fr.json", R"({"code": "fr", "language": "Français", "texts": {}})");
    EXPECT_EQ(ContentStamp::Of(folder), first) << "a translation steers no run: replays and best runs stay";

    WriteFile(folder / "config/game.json", R"({"minGiftCoins": 60})");
    EXPECT_NE(ContentStamp::Of(folder), first);
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
