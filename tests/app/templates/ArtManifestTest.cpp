/*
 * Checks that ArtManifest loads the shipped manifest and refuses a damaged one with a message
 * naming the exact field. The fixture reads the shipped JSON once per test; a test dumps it, whole
 * or with one field broken, and passes the text to Load, which writes it to a temp folder and
 * loads it from there. Going through a file tests the same path the loader takes with real
 * content. The result comes back as a message, where empty means loaded.
 */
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

/// The shipped manifest in a folder of its own, to break one field at a time.
class ArtManifestTest : public ::testing::Test {
protected:
    // The folder is made here because the output stream in Load creates files but no folders. The
    // members are set by their initializers before this body runs, so dir is already valid.
    ArtManifestTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "art");
        shipped = eng::Json::parse(std::ifstream(fs::path(AELORIA_CONTENT_DIR) / ArtManifest::kFile));
    }
    ~ArtManifestTest() override { fs::remove_all(dir); }

    /// Loads `text` as the manifest into `art`; the message, empty when it loads.
    std::string Load(const std::string& text, ArtManifest& art) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before art.Load reads it. A named stream would still be open, perhaps with text
        // in its buffer.
        std::ofstream(dir / ArtManifest::kFile) << text;
        const eng::Check loaded = art.Load(dir);
        // Success and an empty message must go together, which lets callers judge a load by the
        // message alone.
        EXPECT_EQ(loaded.Ok(), loaded.Message().empty()) << loaded.Message();
        return loaded.Message();
    }

    fs::path dir = fs::temp_directory_path() / ("aeloria-art-manifest-" + std::to_string(::getpid()));
    eng::Json shipped;
};

TEST_F(ArtManifestTest, EveryCharacterHasEachPlayerStateWithItsFramesAndTiming) {
    ArtManifest art;
    ASSERT_EQ(Load(shipped.dump(), art), "");
    // The pointer leads into art, so art has to outlive its use here.
    const ArtCharacter* fox = art.Character("fox");
    ASSERT_NE(fox, nullptr);
    for (const char* state : {"Idle", "Jump", "Fall", "InSkill", "Die"}) {
        ASSERT_TRUE(fox->states.contains(state)) << state;
        EXPECT_FALSE(fox->states.at(state).frames.empty()) << state;
        // A frame is only a name; looking it up shows that the name leads to an image entry.
        EXPECT_NE(art.Image(fox->states.at(state).frames.front()), nullptr) << state;
    }
    // Compared with the JSON and not a fixed number, so retiming the jump needs no change here. It
    // does rely on the fox being the first character of the manifest.
    EXPECT_EQ(fox->states.at("Jump").fps, shipped["characters"][0]["states"]["Jump"]["fps"].get<float>());
    EXPECT_FALSE(fox->states.at("Jump").loop);
    EXPECT_EQ(art.Character("nobody"), nullptr);
}

TEST_F(ArtManifestTest, AFieldOfTheWrongTypeOrMissingIsAMessageNamingItNeverAnAbort) {
    // The message starts with the path to the field, with list indexes counted from 0, so
    // characters[2].states.Fall is a state of the third character. The indexes rely on the shipped
    // manifest having at least three characters and four images. Both a wrong type and a value out
    // of range are covered: an fps of 0 is a number but lies below 0.1. The height of 1e300 is a
    // floating-point number that no integer type can hold.
    const struct {
        const char* what;
        std::function<void(eng::Json&)> breakIt;
        std::string message;
    } cases[] = {
        {"a loop that is a number", [](eng::Json& j) { j["characters"][0]["states"]["Idle"]["loop"] = 1; },
         "characters[0].states.Idle.loop: should be true or false"},
        {"an fps that is text", [](eng::Json& j) { j["characters"][0]["states"]["Jump"]["fps"] = "3"; },
         "characters[0].states.Jump.fps: should be a number"},
        {"an fps of 0", [](eng::Json& j) { j["characters"][1]["states"]["Fall"]["fps"] = 0; },
         "characters[1].states.Fall.fps: 0 is outside its range 0.1 to 120"},
        {"frames that are no list", [](eng::Json& j) { j["characters"][0]["states"]["Die"]["frames"] = "a"; },
         "characters[0].states.Die.frames: should be a list"},
        {"a frame that is no name",
         [](eng::Json& j) { j["characters"][0]["states"]["Die"]["frames"][1] = 4; },
         "characters[0].states.Die.frames[1]: 4 names no image"},
        {"a state that is no object", [](eng::Json& j) { j["characters"][0]["states"]["InSkill"] = true; },
         "characters[0].states.InSkill: should be an object"},
        {"a state left out", [](eng::Json& j) { j["characters"][2]["states"].erase("Fall"); },
         "characters[2].states.Fall: missing"},
        {"states that are a list", [](eng::Json& j) { j["characters"][0]["states"] = eng::Json::array(); },
         "characters[0].states: should be an object"},
        {"a character that is no object", [](eng::Json& j) { j["characters"][0] = "fox"; },
         "characters[0]: should be an object"},
        {"an id that is no string", [](eng::Json& j) { j["characters"][0]["id"] = 7; },
         "characters[0].id: should be a string"},
        {"an id used twice", [](eng::Json& j) { j["characters"][1]["id"] = j["characters"][0]["id"]; },
         "characters[1].id: \"fox\" is used twice"},
        {"no characters", [](eng::Json& j) { j.erase("characters"); }, "characters: missing"},
        {"an animation's loop as text", [](eng::Json& j) { j["animations"][0]["loop"] = "yes"; },
         "animations[0].loop: should be true or false"},
        {"an image width as text", [](eng::Json& j) { j["images"][0]["width"] = "1080"; },
         "images[0].width: should be a whole number"},
        {"an image height far too large", [](eng::Json& j) { j["images"][3]["height"] = 1e300; },
         "images[3].height: should be a whole number"},
        {"a list where the document should be", [](eng::Json& j) { j = eng::Json::array({j}); },
         "the document should be a JSON object"},
    };
    // The generic form has forward slashes on each platform, as the expected message does.
    const std::string file = (dir / ArtManifest::kFile).generic_string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Json manifest = shipped;
        c.breakIt(manifest);
        ArtManifest art;
        // The whole message is compared, file name included, so a reworded message has to be
        // changed in the table as well.
        EXPECT_EQ(Load(manifest.dump(), art), file + ": " + c.message);
        // The fox is looked up even when the fault lies in an image or an animation, since a
        // refused load must leave no half-filled manifest behind.
        EXPECT_EQ(art.Character("fox"), nullptr) << "nothing is kept from a refused manifest";
    }
}

} // namespace
} // namespace Torvik::Aeloria
