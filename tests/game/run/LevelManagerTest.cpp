#include "game/run/LevelManager.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

/// Save data as a plain list of unlocked flags.
struct FakeSave : LevelSaveAccess {
    bool firstTime = true;
    int curLevelId = 0;
    std::vector<bool> unlocked;
    int saves = 0;

    bool IsFirstTime() const override { return firstTime; }
    int CurLevelId() const override { return curLevelId; }
    void StoreNewLevelData(int index, bool isUnlocked) override {
        if (index >= static_cast<int>(unlocked.size())) {
            unlocked.push_back(isUnlocked);
        } else {
            unlocked[static_cast<std::size_t>(index)] = isUnlocked;
        }
    }
    void GrowLevelDatas(int levelCount) override {
        while (static_cast<int>(unlocked.size()) < levelCount && !unlocked.empty()) {
            unlocked.push_back(false);
        }
    }
    void SaveData() override { ++saves; }
};

class LevelManagerTest : public ::testing::Test {
protected:
    LevelManager& MakeManager(int levelCount) {
        LevelManager& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
        for (int i = 0; i < levelCount; ++i) {
            manager.levels.push_back({std::make_shared<LevelDataSO>()});
        }
        manager.saveData = &save;
        return manager;
    }
    eng::World world;
    FakeSave save;
};

TEST_F(LevelManagerTest, FirstLaunchUnlocksOnlyTheFirstLevelAndSaves) {
    MakeManager(3).Init();
    EXPECT_EQ(save.unlocked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(save.saves, 1);
}

TEST_F(LevelManagerTest, LaterLaunchGrowsTheSavedListToTheLevelCountAndSaves) {
    save.firstTime = false;
    save.unlocked = {true, true};
    MakeManager(4).Init();
    EXPECT_EQ(save.unlocked, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(save.saves, 1);
}

TEST_F(LevelManagerTest, NoLevelsSavesNothing) {
    MakeManager(0).Init();
    EXPECT_TRUE(save.unlocked.empty());
    EXPECT_EQ(save.saves, 0);
}

TEST_F(LevelManagerTest, CurrentLevelIsTheEntryAtTheSavedIdOrNothing) {
    LevelManager& manager = MakeManager(3);
    save.curLevelId = 2;
    EXPECT_EQ(manager.curLevelItem(), &manager.levels[2]);
    save.curLevelId = 3;
    EXPECT_EQ(manager.curLevelItem(), nullptr);
    save.curLevelId = -1;
    EXPECT_EQ(manager.curLevelItem(), nullptr);
}

} // namespace
} // namespace Torvik::Aeloria
