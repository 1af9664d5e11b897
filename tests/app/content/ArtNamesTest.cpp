/*
 * Tests the check that matches the picture and animation names used by the code against the art
 * manifest and the files it lists. Each test works on a private copy of the shipped art, while the
 * manifest is held as JSON in memory and written out just before a check. A test breaks the JSON
 * or a file on the disk, runs the check and compares the message. Both the JSON and the files must
 * be put back before the next breakage.
 */
#include "app/content/ArtNames.h"
#include "app/templates/ArtManifest.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// The shipped art in a folder of its own, to take one picture away or break it at a time.
class ArtNamesTest : public ::testing::Test {
protected:
    // Removing the folder first matters because a recursive copy without an overwrite option fails
    // on files that already exist, such as those left behind by a process with the same id.
    ArtNamesTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "art", dir / "art", fs::copy_options::recursive);
        manifest = eng::Json::parse(std::ifstream(fs::path(AELORIA_CONTENT_DIR) / ArtManifest::kFile));
    }
    ~ArtNamesTest() override { fs::remove_all(dir); }

    /// Writes the manifest and checks the names against it; the message, empty when all are there.
    std::string Check() {
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before Load reads it.
        std::ofstream(dir / ArtManifest::kFile) << manifest.dump(1);
        ArtManifest art;
        const eng::Check loaded = art.Load(dir);
        EXPECT_TRUE(loaded) << loaded.Message();
        return ArtNames::Check(art, dir).Message();
    }
    /// Drops the manifest's entry called `name` from its list `list`.
    void Unlist(const char* list, const std::string& name) {
        eng::Json& entries = manifest[list];
        // Erasing invalidates the iterator, so the loop has to return right after it.
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if ((*entry)["name"] == name) {
                entries.erase(entry);
                return;
            }
        }
        FAIL() << name << " is not in " << list;
    }

    fs::path dir = fs::temp_directory_path() / ("aeloria-art-names-" + std::to_string(::getpid()));
    eng::Json manifest;
};

TEST_F(ArtNamesTest, TheShippedArtHasEveryPictureTheCodeAsksFor) {
    EXPECT_EQ(Check(), "");
}

TEST_F(ArtNamesTest, AMissingPictureOrAnimationIsNamedWithTheManifest) {
    const std::string file = (dir / ArtManifest::kFile).generic_string();
    const struct {
        const char* what;
        std::function<void()> breakArt;
        std::string message;
    } cases[] = {
        {"unlisted", [&] { Unlist("images", ArtNames::kCoin); },
         "ui/coin: the screens draw this picture, but the manifest does not list it"},
        {"no file", [&] { fs::remove(dir / "art/ui/btn_play.svg"); },
         "ui/btn_play: the screens draw art/ui/btn_play.svg, which is missing"},
        {"no animation", [&] { Unlist("animations", ArtNames::kRocketWorn); },
         "items/rocket_worn: the game draws this animation, but the manifest does not list it"},
        {"an empty world picture", [&] { std::ofstream(dir / "art/items/coin_2.svg", std::ios::trunc); },
         "items/coin_2: art/items/coin_2.svg: the file is empty"},
        {"a garbage screen picture",
         [&] { std::ofstream(dir / "art/ui/gift.svg", std::ios::trunc) << "not a picture"; },
         "ui/gift: art/ui/gift.svg: is not a picture the renderer can draw"},
        {"a world picture that is gone", [&] { fs::remove(dir / "art/enemies/crate.svg"); },
         "enemies/crate: art/enemies/crate.svg: the file is missing"},
    };
    for (const auto& c : cases) {
        // Unlist changes only the JSON and the other cases change only files, so both are restored
        // whichever case ran.
        const eng::Json kept = manifest;
        c.breakArt();
        // With position 0, rfind can match only at the start, so wording after the expected part
        // is ignored.
        EXPECT_EQ(Check().rfind(file + ": " + c.message, 0), 0u) << c.what;
        manifest = kept;
        for (const char* picture :
             {"art/ui/btn_play.svg", "art/items/coin_2.svg", "art/ui/gift.svg", "art/enemies/crate.svg"}) {
            // Overwriting brings back a deleted picture as well as a truncated one.
            fs::copy(fs::path(AELORIA_CONTENT_DIR) / picture, dir / picture,
                     fs::copy_options::overwrite_existing);
        }
    }
}

} // namespace
} // namespace Torvik::Aeloria
