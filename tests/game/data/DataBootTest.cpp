/*
 * Runs the start-up of the saved game against real files and checks what is loaded, built, stored
 * and set aside. BootRecorder supplies the hooks and notes what the boot asked of them; RunBoot
 * passes them to DataBoot::Run, which returns true for a first launch. Later launches are played
 * with Restart, or with StartOver when a test needs exact file contents. The roster and quests
 * have to be configured again after each of these, before the boot runs.
 */
#include "SaveDataFixture.h"

#include "game/data/DataBoot.h"

#include <algorithm>
#include <optional>

namespace Torvik::Aeloria::testing {
namespace {

/// Stands in for the audio controller and the level list while the boot runs.
struct BootRecorder {
    int musicStarts = 0;
    // No volume is negative, so these values show that applyVolumes was not called.
    std::pair<float, float> applied{-1.0f, -1.0f};
    int levelCount = 10;

    // The hooks hold pointers to this recorder and to data, so both must outlive them. RunBoot
    // builds new hooks for each boot, which matters because a restart may replace data.
    BootHooks Hooks(GameData& data) {
        BootHooks hooks;
        hooks.playMenuMusic = [this] { ++musicStarts; };
        hooks.defaultVolumes = [] { return std::pair{0.6f, 0.4f}; };
        hooks.applyVolumes = [this](float music, float sound) { applied = {music, sound}; };
        // The level list is prepared with two kinds of record: the function is for a list built
        // from nothing and unlocks only index 0, and the plain LevelData is the locked record
        // appended when the list is short.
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
    EXPECT_EQ(store->GetInt("IsFirstTime", -1), 0);
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

TEST_F(Boot, ALaterLaunchReadsTheDocumentAndAppendsLockedRecordsForNewEntries) {
    Configure();
    // The first launch knows 8 levels. Resetting the recorder after the restart brings levelCount
    // back to 10, so the second boot has to append two locked records.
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
    // The recorder was reset, so these volumes were applied by the second boot, from the document
    // the first one saved.
    EXPECT_EQ(recorder.applied, (std::pair{0.6f, 0.4f}));
}

TEST_F(Boot, EachReturnToTheMenuReReadsTheStoredDocument) {
    Configure();
    RunBoot();
    data->coin = 500; // never saved
    RunBoot();
    EXPECT_EQ(data->coin, 0);
}

TEST_F(Boot, EmptyOrMissingRecordListsAreRebuiltSoTheFirstEntriesArePlayable) {
    Pref::SetIsFirstTime(false);
    // Appending locked records to an empty list would leave nothing to play, so such a list has to
    // be built as on a first launch, with entry 0 unlocked.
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
    Pref::SetIsFirstTime(false);
    Restart();
    Configure();
    RunBoot();
    // Without a document nothing is loaded, and the menu music starts only after a load or a first
    // launch.
    EXPECT_EQ(recorder.musicStarts, 0);
    EXPECT_EQ(data->playerDatas.size(), 3u);
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

// --- What a start finds in the data folder ----------------------------------------------------

class BootOverStoredFiles : public Boot {
protected:
    /// The document a played game stores: 42 coins and a best score of 777 in level 4.
    std::string PlayedDocument() {
        Configure();
        RunBoot();
        data->coin = 42;
        data->levelDatas[3] = {true, true, 2, 777};
        data->SaveData();
        return Pref::GetGameData();
    }
    // An absent value leaves its key out, while an empty document stores the key with no text; the
    // boot meets both and the cases tell them apart. The document goes in as a JSON string, not as
    // a nested object.
    static std::string StoreText(const std::optional<std::string>& document, std::optional<int> firstTime) {
        eng::Json prefs = eng::Json::object();
        if (document) {
            prefs["GameData"] = *document;
        }
        if (firstTime) {
            prefs["IsFirstTime"] = *firstTime;
        }
        return prefs.dump();
    }
    /// Quits, leaves only `file` and `backup` (each when given) in the folder, and starts again.
    void StartOver(const std::optional<std::string>& file, const std::optional<std::string>& backup) {
        // Quitting comes before the folder is emptied and launching after the files are written,
        // so the new start reads just these files. The streams are temporaries that close at the
        // end of their statement, so the contents are complete by then.
        Quit();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        if (file) {
            std::ofstream(StoreFile()) << *file;
        }
        if (backup) {
            std::ofstream(eng::AtomicFile::BackupPath(StoreFile())) << *backup;
        }
        Launch();
        Configure();
        recorder = {};
        data->OnInit.AddListener([this] { ++inits; });
    }
    int inits = 0;
};

TEST_F(BootOverStoredFiles, ADocumentThatLoadsIsLoadedWhateverTheFirstLaunchFlagSays) {
    const std::string played = PlayedDocument();
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::string> backup;
    };
    // In the first two cases the file itself holds the document and only the flag is odd. In the
    // other three it holds none, so the progress has to come from the backup.
    const Case cases[] = {
        {"no flag beside the document", StoreText(played, std::nullopt), std::nullopt},
        {"the flag still set beside the document", StoreText(played, 1), std::nullopt},
        {"an empty document beside a good backup", StoreText("", 0), StoreText(played, 0)},
        {"an empty document and the flag set beside a good backup", StoreText("", 1), StoreText(played, 1)},
        {"no document beside a good backup", StoreText(std::nullopt, 0), StoreText(played, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver(c.file, c.backup);
        // PlayedDocument and earlier rounds may have counted, and StartOver does not reset the
        // count.
        inits = 0;

        EXPECT_FALSE(RunBoot());
        EXPECT_EQ(inits, 0) << "no first-launch initialisation";
        EXPECT_EQ(data->coin, 42);
        ASSERT_EQ(data->levelDatas.size(), 10u);
        EXPECT_EQ(data->levelDatas[3].bestScore, 777);
        EXPECT_EQ(store->GetInt("IsFirstTime", -1), 0);

        // What the boot stored holds the progress, and so does what the next start reads.
        Restart();
        ASSERT_TRUE(store->HasKey("GameData"));
        GameDataState reread;
        ASSERT_EQ(GameData::ReadDocument(Pref::GetGameData(), reread).Message(), "");
        EXPECT_EQ(reread.coin, 42);
    }
}

TEST_F(BootOverStoredFiles, AFreshStartKeepsEveryDamagedCopyAside) {
    const std::string played = PlayedDocument();
    // Cutting the store's text at 40 characters breaks the outer JSON, so the whole file is
    // unreadable. Halving the document breaks only the text inside a store that still parses.
    const std::string truncatedStore = StoreText(played, 0).substr(0, 40);
    const std::string damagedDocument = played.substr(0, played.size() / 2);
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::string> backup;
        std::vector<std::string> kept; ///< the damaged bytes expected in ".damaged-" files
    };
    // The endings "1" and "2" make the two damaged documents differ, so losing one cannot be
    // hidden by the other. The first case expects the whole store text to be kept, the others only
    // the document. An empty document has nothing to keep.
    const Case cases[] = {
        {"no file and a truncated backup", std::nullopt, truncatedStore, {truncatedStore}},
        {"a damaged document beside a backup whose document is damaged too",
         StoreText(damagedDocument + "1", 0),
         StoreText(damagedDocument + "2", 0),
         {damagedDocument + "1", damagedDocument + "2"}},
        {"an empty document beside a backup whose document is damaged",
         StoreText("", 1),
         StoreText(damagedDocument, 1),
         {damagedDocument}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver(c.file, c.backup);

        EXPECT_TRUE(RunBoot()) << "nothing readable: a first launch";
        EXPECT_EQ(data->coin, 0);
        // The boot has saved several times; each damaged copy is still there, whole.
        std::vector<std::string> kept;
        for (const fs::path& file : FilesNamed(".damaged-")) {
            kept.push_back(eng::AtomicFile::Read(file).value_or("(unreadable)"));
        }
        // Sorting takes the order in which the files are found out of the comparison, so each kept
        // list above has to be in sorted order too.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
    }
}

} // namespace
} // namespace Torvik::Aeloria::testing
