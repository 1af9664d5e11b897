/*
 * Builds a level manager over real save data and checks what its setup, level lookup and run seeds
 * do. MakeManager supplies blank level entries, and Init turns them into records in
 * data->levelDatas. Unlocked reads those records from memory, while Stored parses the saved
 * document again, so a change that was never written shows up. The seed test never calls Init and
 * depends on the order of its calls.
 */
#include "game/run/LevelManager.h"

#include "../data/SaveDataFixture.h"

namespace Torvik::Aeloria {
namespace {

/// The level list on real save data, relaunched as the game would be.
class LevelManagerTest : public testing::SaveDataFixture {
protected:
    LevelManager& MakeManager(int levelCount) {
        LevelManager* manager = nullptr;
        world->Build([&] { manager = &world->CreateObject("LevelManager").AddComponent<LevelManager>(); });
        for (int i = 0; i < levelCount; ++i) {
            // The entries go in after Build returns, so Init is left to the test: it has to run
            // once the list is full.
            manager->levels.push_back({std::make_shared<LevelDataSO>()});
        }
        return *manager;
    }
    std::vector<bool> Unlocked() const {
        std::vector<bool> flags;
        for (const LevelData& record : data->levelDatas) {
            flags.push_back(record.isUnlocked);
        }
        return flags;
    }
    /// What the store holds, read back as the next launch would.
    std::vector<LevelData> Stored() const {
        GameDataState state;
        // A non-void function cannot use ASSERT, so a failed read is reported here and the
        // function still returns.
        EXPECT_EQ(GameData::ReadDocument(Pref::GetGameData(), state).Message(), "");
        return state.levelDatas;
    }
};

TEST_F(LevelManagerTest, FirstLaunchUnlocksOnlyTheFirstLevelAndSaves) {
    MakeManager(3).Init();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(LevelManagerTest, LaterLaunchAddsLockedRecordsForNewLevelsAndKeepsProgress) {
    MakeManager(2).Init();
    data->levelDatas[1].isUnlocked = true;
    data->levelDatas[1].bestScore = 70;
    // Progress has to be stored before Restart, because LoadData afterwards brings back what the
    // store holds.
    data->SaveData();
    Pref::SetIsFirstTime(false);
    Restart();
    data->LoadData();
    MakeManager(4).Init();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(data->levelDatas[1].bestScore, 70);
    EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(LevelManagerTest, NoLevelsStoresNothing) {
    MakeManager(0).Init();
    EXPECT_TRUE(data->levelDatas.empty());
    EXPECT_EQ(Pref::GetGameData(), "");
}

TEST_F(LevelManagerTest, CurrentLevelIsTheEntryAtTheSavedIdOrNothing) {
    LevelManager& manager = MakeManager(3);
    // Ids are zero-based indexes: with 3 levels, 2 is the last entry, while 3 and -1 fall just
    // outside either end.
    data->curLevelId = 2;
    EXPECT_EQ(manager.curLevelItem(), &manager.levels[2]);
    data->curLevelId = 3;
    EXPECT_EQ(manager.curLevelItem(), nullptr);
    data->curLevelId = -1;
    EXPECT_EQ(manager.curLevelItem(), nullptr);
}

TEST_F(LevelManagerTest, ALevelKeepsItsLayoutWhileEachEndlessClimbAndEachRunsPlayAreFresh) {
    LevelManager& manager = MakeManager(2);
    auto own = std::make_shared<LevelDataSO>();
    own->layoutSeed = 41;
    manager.levels[1].dataSO = own;
    manager.endless.dataSO = std::make_shared<LevelDataSO>();
    data->curLevelId = 1;
    const RunSeeds first = manager.TakeRunSeeds(*world);
    const RunSeeds again = manager.TakeRunSeeds(*world);
    EXPECT_EQ(first.layout, 41u);
    EXPECT_EQ(again.layout, 41u);
    EXPECT_NE(first.play, again.play);

    // The endless choice wins over curLevelId, which is still 1, so the layout is no longer 41.
    manager.endlessChosen = true;
    const RunSeeds climb = manager.TakeRunSeeds(*world);
    EXPECT_NE(climb.layout, manager.TakeRunSeeds(*world).layout) << "every climb is a new one";

    // A chosen climb (a replay's, a day's) takes its seeds once; the runs after it go on as before.
    manager.nextLayoutSeed = 2027;
    manager.nextPlaySeed = 5;
    EXPECT_EQ(manager.TakeRunSeeds(*world), (RunSeeds{2027, 5}));
    EXPECT_NE(manager.TakeRunSeeds(*world).layout, 2027u);

    // Unlike the next seeds, the override is not used up: both calls below return 8, the second
    // where level 1 would give 41.
    manager.layoutSeedOverride = 8;
    EXPECT_EQ(manager.TakeRunSeeds(*world).layout, 8u);
    manager.endlessChosen = false;
    EXPECT_EQ(manager.TakeRunSeeds(*world).layout, 8u) << "a tried layout replaces the level's own too";
}

} // namespace
} // namespace Torvik::Aeloria
