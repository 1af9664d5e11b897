/*
 * Checks that a sound bank loads from a list in a content folder, and that it refuses a list that
 * lacks a needed name, leaves the folder or points at a file that cannot be decoded. The fixture
 * builds a complete list in memory from the code's own name tables; a test edits that JSON and
 * calls Load, which writes it to the disk and hands the folder to the bank. The loads of one test
 * share the same bank and audio service.
 */
#include "app/content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

/// A content folder with one real clip, "sounds/jump.ogg", that every entry of its list plays:
/// one entry for each sound and playlist the code asks for.
class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "sounds");
        fs::copy_file(fs::path(AELORIA_CONTENT_DIR) / "sounds/jump.ogg", dir / "sounds/jump.ogg");
        for (const auto& [sound, name] : GameSoundNames::kSounds) {
            list[name] = {{"file", "sounds/jump.ogg"}, {"kind", "effect"}};
        }
        // A playlist is found by its prefix, so one numbered entry is enough to fill it: the
        // prefix run_ gives run_1.
        for (const auto& [playlist, prefix] : GameSoundNames::kPlaylists) {
            list[std::string(prefix) + "1"] = {{"file", "sounds/jump.ogg"}, {"kind", "music"}};
        }
    }
    ~SoundBankTest() override { fs::remove_all(dir); }

    /// Writes the list and loads it with the silent back end; the message, empty when it loads.
    std::string Load() {
        std::ofstream(dir / "sounds/sounds.json") << list.dump(2);
        const eng::Check loaded = bank.Load(dir, audio);
        // A refusal has to carry a reason and a success none, which lets the tests compare the
        // message alone.
        EXPECT_EQ(loaded.Ok(), loaded.Message().empty());
        return loaded.Message();
    }
    std::string ListFile() const { return (dir / "sounds" / "sounds.json").string(); }

    fs::path dir = fs::temp_directory_path() / ("aeloria-sounds-" + std::to_string(::getpid()));
    eng::Json list = eng::Json::object();
    // The order of these members counts: audio refers to a service created in world, and
    // destruction runs backwards, so bank goes before both.
    eng::World world;
    eng::Audio& audio = world.AddService<eng::Audio>(eng::Audio::Mode::Silent);
    SoundBank bank;
};

TEST_F(SoundBankTest, EverySoundAndPlaylistOfTheCodeComesFromTheList) {
    ASSERT_EQ(Load(), "");
    for (const auto& [sound, name] : GameSoundNames::kSounds) {
        ASSERT_NE(bank.Clip(sound), nullptr) << name;
        EXPECT_FALSE(bank.Clip(sound)->IsDecodeDeferred()) << name << ": an effect is decoded as it loads";
    }
    // The same file listed as music streams: its kind decides, not its name.
    ASSERT_EQ(bank.Playlist(GamePlaylist::Run).size(), 1u);
    EXPECT_TRUE(bank.Playlist(GamePlaylist::Run).front()->IsDecodeDeferred());
    EXPECT_EQ(bank.Playlist(GamePlaylist::Menu).size(), 1u);
}

TEST_F(SoundBankTest, AListWithoutANameTheCodeUsesABadPathOrAnUndecodableFileIsRefused) {
    // The file exists, so the undecodable case fails on its contents and not on a missing path.
    std::ofstream(dir / "sounds/notes.wav") << "RIFF, but only words";
    const struct {
        const char* what;
        std::function<void(eng::Json&)> edit;
        std::string message;
    } cases[] = {
        {"misspelt",
         [](eng::Json& j) {
             j["jmup"] = j["jump"];
             j.erase("jump");
         },
         "jump: the game plays this sound, but the list has no entry for it"},
        {"no run music", [](eng::Json& j) { j.erase("run_1"); },
         "run_*: the game plays this playlist, but no entry's name starts with run_"},
        {"outside", [](eng::Json& j) { j["dead"]["file"] = "sounds/../../jump.wav"; },
         "dead: \"sounds/../../jump.wav\" must be a path inside the content folder"},
        {"undecodable", [](eng::Json& j) { j["win"]["file"] = "sounds/notes.wav"; },
         "win: sounds/notes.wav cannot be loaded"},
    };
    for (const auto& c : cases) {
        const eng::Json kept = list;
        c.edit(list);
        // The whole message is compared, starting with the list's path, so each case must be
        // refused for its own reason.
        EXPECT_EQ(Load(), ListFile() + ": " + c.message) << c.what;
        list = kept;
    }
}

} // namespace
} // namespace Torvik::Aeloria
