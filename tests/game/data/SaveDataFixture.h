#pragma once

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/GameData.h"
#include "game/data/PlayerShop.h"
#include "game/data/Pref.h"
#include "game/data/QuestManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace Torvik::Aeloria::testing {

namespace fs = std::filesystem;

/// A preference store in a temporary folder, a world on a manual clock, and the save data's
/// managers; `Restart` simulates quitting and launching the game again.
class SaveDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() /
                   ("aeloria-save-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        Launch();
    }
    void TearDown() override {
        Quit();
        fs::remove_all(m_folder);
    }

    fs::path StoreFile() const { return m_folder / "prefs.json"; }

    /// Opens the store from the disk and builds a fresh world with the save data's managers;
    /// `configure` sets the save data's members as a scene would, before it wakes.
    void Launch(const std::function<void(GameData&)>& configure = {}) {
        store =
            std::make_unique<eng::PreferenceStore>(StoreFile(), eng::PreferenceStore::WriteMode::Immediate);
        Pref::SetStore(store.get());
        world = std::make_unique<eng::World>();
        world->SetClock(&clock);
        world->Build([&] {
            eng::GameObject& managers = world->CreateObject("Managers");
            data = &managers.AddComponent<GameData>();
            shop = &managers.AddComponent<PlayerShop>();
            quests = &managers.AddComponent<QuestManager>();
            if (configure) {
                configure(*data);
            }
        });
    }
    void Quit() {
        world.reset();
        Pref::SetStore(nullptr);
        store.reset();
    }
    void Restart(const std::function<void(GameData&)>& configure = {}) {
        Quit();
        Launch(configure);
    }

    /// Writes the store's file by hand, as an earlier session (or damage) left it.
    void WriteStoreFile(const std::string& text) const {
        std::ofstream(StoreFile(), std::ios::trunc) << text;
    }

    /// Files in the data folder whose name contains `part`.
    std::vector<fs::path> FilesNamed(const std::string& part) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            if (entry.path().filename().string().find(part) != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    /// A roster of `count` characters, each dearer than the one before.
    void ConfigureRoster(int count) {
        shop->players.clear();
        for (int i = 0; i < count; ++i) {
            shop->players.push_back({"c" + std::to_string(i), i * 100, "player_c" + std::to_string(i),
                                     nullptr, "", "C" + std::to_string(i)});
        }
    }

    fs::path m_folder;
    eng::ManualClock clock{1'700'000'000.0};
    std::unique_ptr<eng::PreferenceStore> store;
    std::unique_ptr<eng::World> world;
    GameData* data = nullptr;
    PlayerShop* shop = nullptr;
    QuestManager* quests = nullptr;
};

} // namespace Torvik::Aeloria::testing
