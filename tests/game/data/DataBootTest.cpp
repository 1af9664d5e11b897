/*
 * Runs the whole data boot against a temporary store and checks what a first launch, a later
 * launch and a return to the menu leave in memory and on disk. A recorder supplies the hooks the
 * boot calls and notes the music starts and volumes, so no audio controller or level list is
 * needed. Tests that simulate a new launch call Restart and then Configure again before they boot.
 */
#include "SaveDataFixture.h"

#include "game/data/DataBoot.h"

namespace Torvik::Aeloria::testing {
namespace {

/// Stands in for the audio controller and the level list while the boot runs.
struct BootRecorder {
    int musicStarts = 0;
    // No real volume is negative, so -1 shows that applyVolumes was never called.
    std::pair<float, float> applied{-1.0f, -1.0f};
    int levelCount = 10;

    // The hooks keep pointers to this recorder and to `data`, so both must outlive the boot run
    // that uses them.
    BootHooks Hooks(GameData& data) {
        BootHooks hooks;
        hooks.playMenuMusic = [this] { ++musicStarts; };
        hooks.defaultVolumes = [] { return std::pair{0.6f, 0.4f}; };
        hooks.applyVolumes = [this](float music, float sound) { applied = {music, sound}; };
        // Two kinds of record are supplied: the function builds a fresh list with only level 0
        // unlocked, and the plain LevelData{} is what gets appended to a list that already has
        // entries.
        hooks.prepareLevels = [this, &data] {
            data.PrepareRecords(
                data.levelDatas, levelCount,
                [](int i) {
                    return LevelData{i == 0, false, 0, 0};
                },
                LevelData{}, "level");
        };
        return hooks;
    }
};

class Boot : public SaveDataFixture {
protected:
    void Configure() {
        ConfigureRoster(3);
        quests->quests = {{QuestType::EnemyKill, 5, 10}, {QuestType::Stars, 3, 20}};
    }
    bool RunBoot() { return DataBoot::Run(recorder.Hooks(*data)); }
    BootRecorder recorder;
};

TEST_F(Boot, TheFirstLaunchInitialisesEverythingAndClearsTheFlag) {
    Configure();
    EXPECT_TRUE(RunBoot());

    EXPECT_EQ(data->controlType, MobileControlType::Touch);
    EXPECT_FLOAT_EQ(data->musicVol, 0.6f);
    EXPECT_FLOAT_EQ(data->soundVol, 0.4f);
    EXPECT_EQ(recorder.applied, (std::pair{0.6f, 0.4f}));
    EXPECT_EQ(recorder.musicStarts, 1);
    ASSERT_EQ(data->levelDatas.size(), 10u);
    EXPECT_TRUE(data->levelDatas[0].isUnlocked);
    EXPECT_FALSE(data->levelDatas[1].isUnlocked);
    ASSERT_EQ(data->playerDatas.size(), 3u);
    EXPECT_TRUE(data->playerDatas[0].isUnlocked);
    EXPECT_FALSE(data->playerDatas[2].isUnlocked);
    EXPECT_EQ(data->questDatas.size(), 2u);
    // The fallback of -1 tells a stored 0 apart from a flag that was never written.
    EXPECT_EQ(store->GetInt("IsFirstTime", -1), 0);
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

TEST_F(Boot, ALaterLaunchReadsTheDocumentAndAppendsLockedRecordsForNewEntries) {
    Configure();
    // The first launch knows 8 levels; resetting the recorder later restores its count of 10, so
    // the second launch must append two locked records behind the saved ones.
    recorder.levelCount = 8;
    RunBoot();
    data->levelDatas[3] = {true, true, 2, 777};
    data->coin = 42;
    data->SaveData();

    Restart();
    Configure();
    recorder = {};
    EXPECT_FALSE(RunBoot());

    EXPECT_EQ(recorder.musicStarts, 1) << "the document was loaded";
    EXPECT_EQ(data->coin, 42);
    ASSERT_EQ(data->levelDatas.size(), 10u);
    EXPECT_EQ(data->levelDatas[3].bestScore, 777);
    EXPECT_FALSE(data->levelDatas[9].isUnlocked);
    EXPECT_EQ(recorder.applied, (std::pair{0.6f, 0.4f}));
}

TEST_F(Boot, EachReturnToTheMenuReReadsTheStoredDocument) {
    Configure();
    RunBoot();
    data->coin = 500; // never saved
    // The unsaved 500 is lost, since the stored document still holds 0 coins; anything to be kept
    // must be saved before going back to the menu.
    RunBoot();
    EXPECT_EQ(data->coin, 0);
}

TEST_F(Boot, EmptyOrMissingRecordListsAreRebuiltSoTheFirstEntriesArePlayable) {
    Pref::SetIsFirstTime(false);
    // Appending locked defaults to these lists would leave nothing playable, so an empty list has
    // to be built like a new one.
    Pref::SetGameData(R"({"coin":9,"levelDatas":[],"playerDatas":[]})"); // no quest list at all
    Restart();
    Configure();
    RunBoot();

    EXPECT_EQ(data->coin, 9);
    ASSERT_EQ(data->levelDatas.size(), 10u);
    EXPECT_TRUE(data->levelDatas[0].isUnlocked);
    ASSERT_EQ(data->playerDatas.size(), 3u);
    EXPECT_TRUE(data->playerDatas[0].isUnlocked);
    EXPECT_FALSE(data->playerDatas[1].isUnlocked);
    EXPECT_EQ(data->questDatas.size(), 2u);
}

TEST_F(Boot, ALaterLaunchWithoutADocumentSavesWhatItHasAndStartsNoMusic) {
    // The flag says this is a later launch, yet nothing is stored, so no load takes place to start
    // the music.
    Pref::SetIsFirstTime(false);
    Restart();
    Configure();
    RunBoot();
    EXPECT_EQ(recorder.musicStarts, 0);
    EXPECT_EQ(data->playerDatas.size(), 3u);
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

} // namespace
} // namespace Torvik::Aeloria::testing
