#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/GameData.h"
#include "game/data/Pref.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using WriteMode = eng::PreferenceStore::WriteMode;

constexpr int kLevels = 30;

/// The child: saves in a loop, one byte down the pipe after each save returns, until it is killed.
[[noreturn]] void SaveForever(const fs::path& file, WriteMode mode, int reportFd) {
    auto* store = new eng::PreferenceStore(file, mode);
    Pref::SetStore(store);
    auto* world = new eng::World();
    GameData& data = world->CreateObject("GameData").AddComponent<GameData>();
    data.levelDatas.assign(kLevels, LevelData{true, false, 1, 100});
    data.playerDatas.assign(10, PlayerData{true});
    for (int save = 0;; ++save) {
        data.coin = save;
        data.SaveData();
        const char done = 1;
        if (::write(reportFd, &done, 1) != 1) {
            ::_exit(1);
        }
    }
}

/// The save document held by a store file, read as a whole; nothing when it is damaged.
std::optional<GameDataState> ReadSavedState(const fs::path& file) {
    const auto text = eng::AtomicFile::Read(file);
    if (!text) {
        return std::nullopt;
    }
    const eng::Json store = eng::ParseJson(*text).ValueOr({});
    if (!store.is_object() || !store.contains("GameData") || !store["GameData"].is_string()) {
        return std::nullopt;
    }
    GameDataState state;
    if (!GameData::ReadDocument(store["GameData"].get<std::string>(), state) ||
        state.levelDatas.size() != kLevels) {
        return std::nullopt;
    }
    return state;
}

TEST(SaveKill, AProcessKilledWhileSavingAlwaysLeavesACompleteDocument) {
    const fs::path folder = fs::temp_directory_path() / ("aeloria-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    eng::Random random(20240611u);

    for (int round = 0; round < 40; ++round) {
        const WriteMode mode = round % 2 == 0 ? WriteMode::Immediate : WriteMode::Background;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(file, mode, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // The instant of the kill is a random number of completed saves, with the writer
        // anywhere in its work.
        const int savesBeforeKill = random.Range(1, 40);
        int completed = 0;
        char byte = 0;
        while (completed < savesBeforeKill && ::read(pipeFds[0], &byte, 1) == 1) {
            ++completed;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_EQ(completed, savesBeforeKill) << "the child stopped saving early";

        const auto current = ReadSavedState(file);
        const auto previous = ReadSavedState(eng::AtomicFile::BackupPath(file));
        ASSERT_TRUE(current || previous) << "round " << round << ": no complete document";
        EXPECT_EQ(current.has_value(), fs::exists(file)) << "round " << round << ": a damaged file";
        if (fs::exists(eng::AtomicFile::BackupPath(file))) {
            EXPECT_TRUE(previous.has_value()) << "round " << round << ": a damaged backup";
        }
        if (mode == WriteMode::Immediate && current) {
            // Every save that returned is on the disk: the newest or, mid-write, the one before.
            EXPECT_GE(current->coin, completed - 1) << "round " << round;
        }
        eng::PreferenceStore reopened(file, WriteMode::Immediate);
        EXPECT_TRUE(reopened.LoadMessage().empty()) << reopened.LoadMessage();
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace Torvik::Aeloria
