/*
 * Checks the saved game's JSON document: its exact text, what loading takes from it, how odd
 * values are handled and how damage is recovered. Most tests store a document through Pref, call
 * LoadData or LoadLocal, and look at the members of data and at LoadMessage, which is empty after
 * a clean load. Restart gives a new start over the same files. Values that can be put right are
 * corrected without a message, while wrong types and broken JSON make the whole document refused
 * and set aside. The last tests cover the record lists and the preference keys beside the
 * document.
 */
#include "SaveDataFixture.h"

namespace Torvik::Aeloria::testing {
namespace {

using GameDataDocument = SaveDataFixture;

// Has to be kept in step with kKnownDocument: a member changed here must change there too. The
// values mostly differ from the defaults, so a key that is not written or not read shows up.
void FillKnownState(GameData& data) {
    data.coin = 12;
    data.curLevelId = 1;
    data.curPlayerId = 0;
    data.musicVol = 0.3f;
    data.soundVol = 0.75f;
    data.isUserRated = false;
    data.isControlConfirmed = true;
    data.controlType = MobileControlType::Touch;
    data.levelDatas = {{true, true, 3, 420}, {true, false, 0, 0}};
    data.playerDatas = {{true}, {false}};
    data.questDatas = {{5, false}};
    data.timeActions = {{"gift_time", "1700000000.5"}};
    data.tiltNeutral = 0.125f;
    data.tiltSensitivity = 1.5f;
    data.hapticsOn = false;
    data.clockSeen = 1700000001.25;
    data.clockSeenUptime = 5000.5;
    data.reducedMotion = true;
    data.ghostShown = false;
    data.endlessBestHeight = 137;
    data.dailyBests = {{"2027-01-04", 12, 90}};
    data.steerStyle = SteerStyle::OneSwitch;
    data.gameSpeed = 80;
    data.assistedSteering = true;
    data.endlessAssistedBestHeight = 40;
    data.language = "pt-BR";
    data.textSize = 125;
    data.highContrastHud = true;
}

// Compared byte for byte, so the order of keys and the lack of spaces count. A float is expected
// as its short text: 0.3f is written as 0.3 and not with the extra digits it has as a double.
// Enums are stored as numbers, Touch as 1 and OneSwitch as 2.
constexpr const char* kKnownDocument =
    R"({"coin":12,"curLevelId":1,"curPlayerId":0,"musicVol":0.3,"soundVol":0.75,"isUserRated":false,)"
    R"("isControlConfirmed":true,"controlType":1,"levelDatas":[{"isUnlocked":true,"isPassed":true,"stars":3,)"
    R"("bestScore":420},{"isUnlocked":true,"isPassed":false,"stars":0,"bestScore":0}],"playerDatas":)"
    R"([{"isUnlocked":true},{"isUnlocked":false}],"questDatas":[{"amount":5,"isClaimed":false}],)"
    R"("timeActions":[{"key":"gift_time","value":"1700000000.5"}],"tiltNeutral":0.125,"tiltSensitivity":1.5,)"
    R"("hapticsOn":false,"clockSeen":1700000001.25,"clockSeenUptime":5000.5,"reducedMotion":true,)"
    R"("ghostShown":false,"endlessBestHeight":137,"dailyBests":[{"date":"2027-01-04","height":12,"score":90}],)"
    R"("boardPlayer":"","boardSecret":"","boardName":"",)"
    R"("steerStyle":2,"gameSpeed":80,"assistedSteering":true,"endlessAssistedBestHeight":40,)"
    R"("language":"pt-BR","textSize":125,"highContrastHud":true})";

TEST_F(GameDataDocument, IsOneCompactObjectInTheFixedKeyOrder) {
    FillKnownState(*data);
    data->SaveData();
    EXPECT_EQ(Pref::GetGameData(), kKnownDocument);
}

TEST_F(GameDataDocument, SurvivesARestartUnchanged) {
    FillKnownState(*data);
    data->SaveData();
    Pref::SetIsFirstTime(false);
    Restart();
    // Comparing the document written after loading, and not single members, checks reading and
    // writing together: a key that is written but never read would come back with its default.
    data->LoadLocal();
    EXPECT_EQ(data->ToDocument(), kKnownDocument);
    EXPECT_TRUE(data->LoadMessage().empty());
}

TEST_F(GameDataDocument, LoadingOverwritesOnlyTheMembersItHoldsAndIgnoresUnknownKeys) {
    data->coin = 40;
    data->musicVol = 0.5f;
    data->levelDatas = {{true, false, 1, 10}};
    // The document names coin and playerDatas, leaves out musicVol and levelDatas, and adds three
    // keys that loading has to pass over.
    Pref::SetGameData(
        R"({"sceneName":"Menu","coin":7,"extra":{"a":1},"playerDatas":[{"isUnlocked":true}],"OnInit":{}})");
    int loadedEvents = 0;
    data->OnDataLoaded.AddListener([&] { ++loadedEvents; });

    data->LoadData();

    EXPECT_EQ(data->coin, 7);
    EXPECT_FLOAT_EQ(data->musicVol, 0.5f) << "absent from the document, so kept";
    ASSERT_EQ(data->levelDatas.size(), 1u);
    EXPECT_EQ(data->levelDatas[0].bestScore, 10);
    ASSERT_EQ(data->playerDatas.size(), 1u);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_TRUE(data->LoadMessage().empty());
    EXPECT_EQ(data->language, "System") << "a save older than the language setting follows the system";
}

TEST_F(GameDataDocument, TheTiltAndVibrationKeysHaveDefaultsAndStayInRange) {
    struct Case {
        const char* what;
        const char* document;
        float neutral;
        float sensitivity;
        bool haptics;
    };
    // Tilt values outside their range are moved to its nearest end: a neutral of 5 becomes 0.7 and
    // a sensitivity of 0.01 becomes 0.5.
    const Case cases[] = {
        {"a document from before the keys", R"({"coin":3})", 0.0f, 1.0f, true},
        {"in range", R"({"tiltNeutral":-0.25,"tiltSensitivity":0.75,"hapticsOn":false})", -0.25f, 0.75f,
         false},
        {"past the ends", R"({"tiltNeutral":5,"tiltSensitivity":0.01})", 0.7f, 0.5f, true},
    };
    for (const Case& c : cases) {
        // Loading keeps members the document leaves out, so without a restart a case could pass or
        // fail on values left by the one before.
        Restart();
        Pref::SetGameData(c.document);
        data->LoadData();
        EXPECT_TRUE(data->LoadMessage().empty()) << c.what;
        EXPECT_FLOAT_EQ(data->tiltNeutral, c.neutral) << c.what;
        EXPECT_FLOAT_EQ(data->tiltSensitivity, c.sensitivity) << c.what;
        EXPECT_EQ(data->hapticsOn, c.haptics) << c.what;
    }
}

TEST_F(GameDataDocument, TheSteeringAndAssistKeysHaveDefaultsAndOnlyTakeWhatIsOffered) {
    struct Case {
        const char* what;
        const char* document;
        MobileControlType type;
        SteerStyle style;
        int speed;
        bool assisted;
    };
    // A style counts only with touch steering, so style 1 beside tilt becomes Classic, and so does
    // the unknown 9. A speed of 70 is not moved to a near one but goes back to 100.
    const Case cases[] = {
        {"a document from before the keys steers as it did", R"({"controlType":0})",
         MobileControlType::Rotate, SteerStyle::Classic, 100, false},
        {"a one-switch touch at 60 %, assisted",
         R"({"controlType":1,"steerStyle":2,"gameSpeed":60,"assistedSteering":true})",
         MobileControlType::Touch, SteerStyle::OneSwitch, 60, true},
        {"tilt with a touch style, at a speed not offered",
         R"({"controlType":0,"steerStyle":1,"gameSpeed":70})", MobileControlType::Rotate, SteerStyle::Classic,
         100, false},
        {"a style no mode has", R"({"controlType":1,"steerStyle":9})", MobileControlType::Touch,
         SteerStyle::Classic, 100, false},
    };
    for (const Case& c : cases) {
        Restart();
        Pref::SetGameData(c.document);
        data->LoadData();
        // An unknown style or speed is no damage: the message stays empty and the rest of the
        // document is kept. A controlType out of range, by contrast, gets the document refused.
        EXPECT_TRUE(data->LoadMessage().empty()) << c.what;
        EXPECT_EQ(data->controlType, c.type) << c.what;
        EXPECT_EQ(data->steerStyle, c.style) << c.what;
        EXPECT_EQ(data->gameSpeed, c.speed) << c.what;
        EXPECT_EQ(data->assistedSteering, c.assisted) << c.what;
    }
}

TEST_F(GameDataDocument, ReducedMotionIsOffUnlessTheDocumentTurnsItOn) {
    struct Case {
        const char* what;
        const char* document;
        bool reducedMotion;
    };
    // A save without the key must load with full motion, so the setting never turns itself on for
    // an existing player.
    const Case cases[] = {
        {"a document from before the key", R"({"coin":3,"clockSeenUptime":2.5})", false},
        {"turned on", R"({"reducedMotion":true})", true},
    };
    for (const Case& c : cases) {
        Restart();
        Pref::SetGameData(c.document);
        data->LoadData();
        EXPECT_TRUE(data->LoadMessage().empty()) << c.what;
        EXPECT_EQ(data->reducedMotion, c.reducedMotion) << c.what;
    }
}

TEST_F(GameDataDocument, TheGhostIsShownUnlessTheDocumentSaysOtherwise) {
    // The default here is true, the opposite of reducedMotion, so a missing key must not be read
    // as false.
    const std::pair<const char*, bool> cases[] = {
        {R"({"coin":3,"clockSeenUptime":1})", true}, // from before the key
        {R"({"ghostShown":false})", false},
        {R"({"ghostShown":true})", true},
    };
    for (const auto& [document, shown] : cases) {
        Restart();
        Pref::SetGameData(document);
        data->LoadData();
        EXPECT_TRUE(data->LoadMessage().empty()) << document;
        EXPECT_EQ(data->ghostShown, shown) << document;
    }
}

TEST_F(GameDataDocument, TheEndlessBestHeightLoadsAsZeroWhenAbsentAndNeverBelowZero) {
    struct Case {
        const char* what;
        const char* document;
        int height;
    };
    // A negative height is raised to 0 and the load goes on, while text in place of the number is
    // an error, as the check after the loop shows.
    const Case cases[] = {
        {"a document from before the key", R"({"coin":3})", 0},
        {"a height", R"({"endlessBestHeight":412})", 412},
        {"below zero", R"({"endlessBestHeight":-7})", 0},
    };
    for (const Case& c : cases) {
        Restart();
        Pref::SetGameData(c.document);
        data->LoadData();
        EXPECT_EQ(data->endlessBestHeight, c.height) << c.what;
    }
    // ReadDocument fills a plain state and returns the reason, so the refusal can be seen without
    // the recovery that loading through data would start.
    GameDataState state;
    EXPECT_FALSE(GameData::ReadDocument(R"({"endlessBestHeight":"high"})", state).Message().empty())
        << "a height that is no number is refused";
}

TEST_F(GameDataDocument, AnEmptyStoredDocumentChangesNothingAndRaisesNothing) {
    data->coin = 3;
    bool raised = false;
    data->OnDataLoaded.AddListener([&] { raised = true; });
    // OnDataLoaded stands for a document that was really read, so its listeners must not run when
    // there was none.
    data->LoadData();
    EXPECT_EQ(data->coin, 3);
    EXPECT_FALSE(raised);
}

// --- Damaged documents -------------------------------------------------------------------------

struct DamageCase {
    const char* what;
    const char* damaged;
    const char* reasonPart;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. It prints the case's name in place of the raw members.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.what;
}

// Adds the damage as a parameter to the shared fixture, so each case runs in a store of its own.
class DamagedDocument : public SaveDataFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDocument, IsKeptAsideAndThePreviousGoodCopyIsLoaded) {
    const DamageCase& damage = GetParam();
    Pref::SetIsFirstTime(false);
    // The order of the two writes matters: the good document must be stored first, so that the
    // second write moves it into the backup.
    Pref::SetGameData(
        R"({"coin":55,"levelDatas":[{"isUnlocked":true,"isPassed":true,"stars":2,"bestScore":300}]})");
    Pref::SetGameData(damage.damaged); // the file now holds the damage, the backup the good copy
    Restart();
    bool loaded = false;
    data->OnDataLoaded.AddListener([&] { loaded = true; });

    data->LoadLocal();

    // The truncated case holds a coin of 60 and the good copy 55, so 55 also shows that nothing
    // was taken from the damaged text before it was refused.
    EXPECT_EQ(data->coin, 55);
    ASSERT_EQ(data->levelDatas.size(), 1u);
    EXPECT_EQ(data->levelDatas[0].bestScore, 300);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(Pref::GetIsFirstTime());
    EXPECT_NE(data->LoadMessage().find(damage.reasonPart), std::string::npos) << data->LoadMessage();
    EXPECT_NE(data->LoadMessage().find("previous good copy"), std::string::npos);
    const auto kept = FilesNamed("GameData.damaged-");
    // Exactly one file, holding the damaged text unchanged, so a player's data can still be looked
    // into after the recovery.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(eng::AtomicFile::Read(kept[0]).value_or(""), damage.damaged);
    // Without storing it again, the next start would meet the same damaged document and recover
    // once more.
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument()) << "the recovered state is stored again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDocument,
    ::testing::Values(DamageCase{"truncated", R"({"coin":60,"levelDa)", "not valid JSON"},
                      DamageCase{"not an object", "[1,2,3]", "not a JSON object"},
                      DamageCase{"coin as text", R"({"coin":"many"})", "\"coin\" should be"},
                      DamageCase{"record of the wrong type", R"({"levelDatas":[{"stars":true}]})",
                                 "\"levelDatas[0].stars\" should be"},
                      DamageCase{"control type out of range", R"({"controlType":7})", "controlType"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the spaces
        // go. Two cases whose names differ only in spaces would clash.
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(GameDataDocument, WithNoGoodCopyLeftTheBootStartsOverAsAFirstLaunch) {
    Pref::SetIsFirstTime(false);
    Pref::SetGameData("{not json"); // the copy before it holds no document at all
    // The callback sets the coin that the scene object is configured with. Setting 99 afterwards
    // makes sure that the 25 checked below comes from a reset and not from a value nobody touched.
    Restart([](GameData& configured) { configured.coin = 25; });
    data->coin = 99;
    ConfigureRoster(3);
    quests->quests = {{QuestType::EnemyKill, 5, 10}};
    int inits = 0;
    data->OnInit.AddListener([&] { ++inits; });

    // LoadLocal has to run first, as it decides whether there is a stored state; the shop and the
    // quests then build their record lists to match.
    data->LoadLocal();
    shop->Init();
    quests->Init();

    EXPECT_EQ(inits, 1);
    EXPECT_EQ(data->coin, 25) << "back to the value configured on the scene object";
    EXPECT_TRUE(Pref::GetIsFirstTime()) << "the rest of the boot runs as on a first launch";
    EXPECT_EQ(data->controlType, MobileControlType::Touch);
    ASSERT_EQ(data->playerDatas.size(), 3u);
    EXPECT_TRUE(data->playerDatas[0].isUnlocked);
    EXPECT_FALSE(data->playerDatas[1].isUnlocked);
    EXPECT_EQ(data->questDatas.size(), 1u);
    EXPECT_NE(data->LoadMessage().find("first launch"), std::string::npos);
    // The damaged text is kept aside even though no copy could take its place.
    EXPECT_EQ(FilesNamed("GameData.damaged-").size(), 1u);
}

// --- Record lists ------------------------------------------------------------------------------

TEST(GameDataRecords, NewDataCheckingGrowsToTheConfiguredCountAndNeverShrinks) {
    struct Case {
        int stored;
        int configured;
        int expected;
    };
    // Eight stored of ten configured grow to ten, and twelve stay twelve, so removing levels from
    // the game loses no progress. An empty list stays empty, since the boot has to rebuild it with
    // its first entry unlocked.
    for (const Case c : {Case{8, 10, 10}, Case{12, 10, 12}, Case{0, 10, 0}, Case{3, 3, 3}}) {
        // Stored records are unlocked with a score of 99 and the appended one is locked with 0, so
        // the loop below can tell which is which and that the old ones stay in front.
        std::vector<LevelData> levels(static_cast<std::size_t>(c.stored), LevelData{true, true, 2, 99});
        GameData::NewDataChecking(levels, c.configured, LevelData{});
        ASSERT_EQ(static_cast<int>(levels.size()), c.expected) << c.stored << " stored, " << c.configured;
        for (int i = 0; i < c.expected; ++i) {
            const bool wasStored = i < c.stored;
            EXPECT_EQ(levels[static_cast<std::size_t>(i)].bestScore, wasStored ? 99 : 0);
            EXPECT_EQ(levels[static_cast<std::size_t>(i)].isUnlocked, wasStored);
        }
    }
}

TEST_F(GameDataDocument, UpdatesReplaceInsideAppendPastTheEndAndIgnoreNegativeIndices) {
    data->levelDatas.resize(3);
    // With three records, index 10 appends one at index 3: the list grows by one and the gap is
    // not filled, so the record does not end up at the index that was asked for.
    data->UpdateLevelData(10, LevelData{true, false, 0, 77});
    ASSERT_EQ(data->levelDatas.size(), 4u);
    EXPECT_EQ(data->levelDatas[3].bestScore, 77);
    data->UpdateLevelData(1, LevelData{false, false, 0, 5});
    EXPECT_EQ(data->levelDatas[1].bestScore, 5);
    data->UpdateLevelData(-1, LevelData{false, false, 0, 6});
    EXPECT_EQ(data->levelDatas.size(), 4u);
    // No quest is stored at this point, so any index of 0 or more is past the end and the record
    // lands at index 0.
    data->UpdateQuestData(5, QuestData{3, false});
    EXPECT_EQ(data->questDatas.size(), 1u) << "an empty list appends whatever the index";
}

TEST_F(GameDataDocument, LookupsOutsideTheListGiveNoRecordAndInsideTheStoredRecordItself) {
    data->levelDatas = {{}, {}, {}};
    EXPECT_EQ(data->GetLevelData(-1), nullptr);
    EXPECT_EQ(data->GetLevelData(3), nullptr);
    EXPECT_EQ(data->GetQuestData(0), nullptr) << "an empty list";
    // The pointer leads into the vector, so writing through it changes the saved state directly.
    // Anything that makes the list grow can leave such a pointer dangling, so it should not be
    // held across an update.
    data->GetLevelData(2)->bestScore = 640;
    data->curLevelId = 2;
    EXPECT_EQ(data->CurLvData()->bestScore, 640);
    // Index 0 is no exception: with no player records there is no current one, and callers have to
    // check for null.
    data->curPlayerId = 0;
    EXPECT_EQ(data->CurPlayerData(), nullptr);
}

TEST_F(GameDataDocument, BestScoreIsTheHighestOverAllLevelsAndRaisingSettersNeverLower) {
    // With no levels at all the best score is 0.
    EXPECT_EQ(data->BestScore(), 0);
    data->levelDatas = {{true, false, 0, 120}, {true, false, 0, 340}, {true, false, 0, 90}};
    EXPECT_EQ(data->BestScore(), 340);

    LevelData level{true, false, 2, 80};
    // Lower values are passed over in silence, so a worse replay of a level cannot take away its
    // score or stars.
    level.SetBestScore(50);
    level.SetStars(1);
    EXPECT_EQ(level.bestScore, 80);
    EXPECT_EQ(level.stars, 2);
    level.SetBestScore(81);
    level.SetStars(3);
    EXPECT_EQ(level.bestScore, 81);
    EXPECT_EQ(level.stars, 3);
}

// --- Preference keys ---------------------------------------------------------------------------

TEST_F(GameDataDocument, PreferenceFlagsAreTheIntegerOneAndTheBestScoreOnlyRises) {
    // The stored 2 gives false even though the default is true: the default only counts when the
    // key is absent, and its own default is false.
    store->SetInt("flag", 2);
    EXPECT_FALSE(Pref::GetBool("flag", true)) << "only 1 reads as true";
    EXPECT_TRUE(Pref::GetBool("absent", true));
    EXPECT_FALSE(Pref::GetBool("absent"));
    Pref::SetBool("flag", true);
    EXPECT_EQ(store->GetInt("flag"), 1);
    // A key that was never stored reads as a first launch, so a new install needs nothing written
    // beforehand.
    EXPECT_TRUE(Pref::GetIsFirstTime()) << "never stored";
    Pref::SetIsFirstTime(false);
    EXPECT_EQ(store->GetInt("IsFirstTime", -1), 0);

    // The lower 30 after 50 must leave the stored best alone, and the 80 that follows shows that
    // it can still rise.
    Pref::SetBestScore(50);
    Pref::SetBestScore(30);
    EXPECT_EQ(Pref::GetBestScore(), 50);
    Pref::SetBestScore(80);
    EXPECT_EQ(Pref::GetBestScore(), 80);
}

} // namespace
} // namespace Torvik::Aeloria::testing
