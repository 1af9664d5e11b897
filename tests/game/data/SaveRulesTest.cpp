/*
 * Checks how the save data treats stored or in-memory values it cannot use as they stand. Most
 * tests put a document into the store, restart the game so that a newly opened store supplies it,
 * load, and then compare both the members and the text that is stored afterwards. The others set
 * the members directly and look at what SaveData makes of them, or drive a counter against the
 * limit of int. Restart replaces the world and its managers, so anything set on them has to be set
 * again after it.
 */
#include "SaveDataFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/data/DailyRecords.h"

#include <climits>
#include <cmath>
#include <limits>

namespace Torvik::Aeloria::testing {
namespace {

using SaveRulesTest = SaveDataFixture;

/// Every line logged at `level` while it lives.
class LoggedLines {
public:
    // The sink captures this, so the object has to stay where it was built and must remove the
    // sink before it goes.
    explicit LoggedLines(eng::LogLevel level) {
        m_sink = eng::Log::AddSink([this, level](eng::LogLevel at, std::string_view message) {
            // Exactly this level counts, so a test that counts errors is not disturbed by warnings
            // or by more detailed lines.
            if (at == level) {
                lines.emplace_back(message);
            }
        });
    }
    // The destructor's body runs before the members are destroyed, so the sink is gone while the
    // vector it writes to still exists.
    ~LoggedLines() { eng::Log::RemoveSink(m_sink); }
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

// One row of the table below. Each document carries a coin of 40, because the shared test checks
// that number to show that the rest of the document survived.
struct HostileValue {
    const char* what;
    const char* document;
    std::function<void(const GameData&)> expect;
};
// GoogleTest finds this by argument-dependent lookup and names the case in its messages; without
// it a failing row would be printed as raw bytes.
void PrintTo(const HostileValue& c, std::ostream* out) {
    *out << c.what;
}

class HostileDocument : public SaveDataFixture, public ::testing::WithParamInterface<HostileValue> {};

// A document from an earlier session (or a hand-edited one) whose values are well-formed but
// out of range loads with the values brought into range, and stays loadable after the boot saves.
TEST_P(HostileDocument, LoadsWithTheValueBroughtIntoRangeAndKeepsTheRest) {
    const HostileValue& hostile = GetParam();
    // Both values go to the store before Restart, and it writes at once, so the load below starts
    // from the file and not from the running session's memory.
    Pref::SetIsFirstTime(false);
    Pref::SetGameData(hostile.document);
    Restart();
    // Set after Restart, which made a new GameData, and before the load, which needs the bounds to
    // judge the selected level and character.
    data->bounds = {5, 3};

    data->LoadLocal();

    EXPECT_TRUE(data->LoadMessage().empty()) << "not damage: " << data->LoadMessage();
    EXPECT_EQ(data->coin, 40) << "the rest of the document is kept";
    hostile.expect(*data);
    // Nothing here calls SaveData, so the load itself must have stored the repaired document. The
    // text put in above still has the value out of range and could not pass the comparison with
    // the reread state.
    const std::string stored = Pref::GetGameData();
    EXPECT_EQ(stored.find("null"), std::string::npos) << stored;
    GameDataState reread;
    EXPECT_EQ(GameData::ReadDocument(stored, reread, data->bounds).Message(), "");
    EXPECT_EQ(eng::JsonSerializer::ToText(reread), stored) << "what is stored reads back unchanged";
    EXPECT_TRUE(FilesNamed("GameData.damaged-").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDocument,
    ::testing::Values(
        // 1e39 is a valid JSON number but too large for a float: it would become infinity and be
        // written back as null, which no later launch can read.
        HostileValue{"volume too large for a float", R"({"coin":40,"musicVol":1e39})",
                     [](const GameData& d) { EXPECT_EQ(d.musicVol, 1.0f); }},
        HostileValue{"negative volume", R"({"coin":40,"soundVol":-2.5})",
                     [](const GameData& d) { EXPECT_EQ(d.soundVol, 0.0f); }},
        HostileValue{"text size between steps", R"({"coin":40,"textSize":130})",
                     [](const GameData& d) { EXPECT_EQ(d.textSize, 125); }},
        HostileValue{"text size below the range", R"({"coin":40,"textSize":40})",
                     [](const GameData& d) { EXPECT_EQ(d.textSize, 100); }},
        HostileValue{"text size above the range", R"({"coin":40,"textSize":400})",
                     [](const GameData& d) { EXPECT_EQ(d.textSize, 150); }},
        HostileValue{"character beyond the roster", R"({"coin":40,"curPlayerId":99})",
                     [](const GameData& d) { EXPECT_EQ(d.curPlayerId, 0); }},
        HostileValue{"level beyond the list", R"({"coin":40,"curLevelId":5})",
                     [](const GameData& d) { EXPECT_EQ(d.curLevelId, 0); }},
        HostileValue{"negative selection", R"({"coin":40,"curLevelId":-1,"curPlayerId":-7})",
                     [](const GameData& d) {
                         EXPECT_EQ(d.curLevelId, 0);
                         EXPECT_EQ(d.curPlayerId, 0);
                     }},
        HostileValue{"negative quest progress",
                     R"({"coin":40,"questDatas":[{"amount":-3,"isClaimed":false}]})",
                     [](const GameData& d) { EXPECT_EQ(d.questDatas.at(0).amount, 0); }},
        HostileValue{
            "stars and best score out of range",
            R"({"coin":40,"levelDatas":[{"isUnlocked":true,"isPassed":true,"stars":9,"bestScore":-1}]})",
            [](const GameData& d) {
                // Each field is repaired by itself: 9 stars become 3 and a best score of -1
                // becomes 0, while the pass in the same entry is kept.
                EXPECT_EQ(d.levelDatas.at(0).stars, 3);
                EXPECT_EQ(d.levelDatas.at(0).bestScore, 0);
                EXPECT_TRUE(d.levelDatas.at(0).isPassed);
            }},
        // A day that is no date, a day twice (the better stays) and a negative height.
        HostileValue{
            "daily bests that do not hold together",
            R"({"coin":40,"dailyBests":[{"date":"2027-02-30","height":9,"score":9},)"
            R"({"date":"2027-01-04","height":3,"score":5},{"date":"2027-01-04","height":7,"score":1},)"
            R"({"date":"2027-01-03","height":-4,"score":2}]})",
            [](const GameData& d) {
                // Of four entries two remain: 30 February is dropped, and the two entries for 4
                // January become one. The height decides which is better, so 7 with a score of 1
                // beats 3 with a score of 5. The result is ordered by date, although the document
                // has 3 January last.
                ASSERT_EQ(d.dailyBests.size(), 2u);
                EXPECT_EQ(d.dailyBests[0].date, "2027-01-03");
                EXPECT_EQ(d.dailyBests[0].height, 0);
                EXPECT_EQ(d.dailyBests[1].date, "2027-01-04");
                EXPECT_EQ(d.dailyBests[1].height, 7);
            }},
        HostileValue{
            "more daily bests than are ever kept",
            R"({"coin":40,"dailyBests":[{"date":"2027-01-09"},{"date":"2027-01-01"},{"date":"2027-01-02"},)"
            R"({"date":"2027-01-03"},{"date":"2027-01-04"},{"date":"2027-01-05"},{"date":"2027-01-06"},)"
            R"({"date":"2027-01-07"},{"date":"2027-01-08"}]})",
            [](const GameData& d) {
                // Nine days go in and the two oldest, 1 and 2 January, are dropped. Age is judged
                // by the date and not by the position, since 9 January stands first in the
                // document and is still kept as the last entry.
                ASSERT_EQ(d.dailyBests.size(), DailyRecords::kKeptDays);
                EXPECT_EQ(d.dailyBests.front().date, "2027-01-03");
                EXPECT_EQ(d.dailyBests.back().date, "2027-01-09");
            }}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case's name, and the names
        // must differ, so a new description needs to meet both rules once its spaces are removed.
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(SaveRulesTest, AHostileVolumeSurvivesTheBootAndTheNextLaunchIsNoFirstLaunch) {
    Pref::SetIsFirstTime(false);
    Pref::SetGameData(
        R"({"coin":40,"musicVol":1e39,"levelDatas":[{"isUnlocked":true,"isPassed":true,"stars":2,"bestScore":300}]})");
    // The first pass loads the document with 1e39 and the second loads what the first one left in
    // the store, which is where a volume written as null would show.
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        ConfigureRoster(1);
        data->LoadLocal();
        shop->Init();
        Pref::SetIsFirstTime(false);
        EXPECT_EQ(data->coin, 40) << "launch " << launch;
        ASSERT_EQ(data->levelDatas.size(), 1u);
        EXPECT_EQ(data->levelDatas[0].bestScore, 300);
        EXPECT_TRUE(data->LoadMessage().empty()) << data->LoadMessage();
    }
}

TEST_F(SaveRulesTest, ValuesOutOfRangeInMemoryAreBroughtIntoRangeBeforeTheyAreStored) {
    // With a bound of 2 the valid indexes are 0 and 1, so the character 2 set below is the first
    // one outside and falls back to 0.
    data->bounds = {2, 2};
    data->musicVol = std::numeric_limits<float>::infinity();
    data->soundVol = -0.5f;
    data->curPlayerId = 2;
    data->coin = -5;
    data->levelDatas = {{true, false, 4, 10}};
    data->SaveData();
    // SaveData repairs the live members as well as the stored text, so the running game and the
    // next launch agree.
    EXPECT_EQ(data->coin, 0);
    EXPECT_EQ(data->musicVol, 1.0f);
    EXPECT_EQ(data->soundVol, 0.0f);
    EXPECT_EQ(data->curPlayerId, 0);
    EXPECT_EQ(data->levelDatas[0].stars, 3);
    GameDataState reread;
    EXPECT_EQ(GameData::ReadDocument(Pref::GetGameData(), reread, data->bounds).Message(), "");
    EXPECT_EQ(reread.musicVol, 1.0f);
}

TEST_F(SaveRulesTest, AValueThatCannotBeRepairedIsNeverStoredAndIsReportedOnce) {
    data->coin = 12;
    data->SaveData();
    const std::string good = Pref::GetGameData();
    LoggedLines errors(eng::LogLevel::Error);

    data->coin = 30;
    // Infinity can be brought to the nearest end of the range, but NaN compares with nothing and
    // has no nearest value, so the save is refused as a whole: the coin of 30 is not stored
    // either.
    data->musicVol = std::nanf("");
    data->SaveData();
    data->SaveData();
    EXPECT_EQ(Pref::GetGameData(), good) << "the stored document stays loadable";
    // Two saves were refused with the same bad value, yet one line is logged, so repeated saving
    // does not flood the log.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("\"musicVol\" is not a number"), std::string::npos) << errors.lines[0];

    data->musicVol = 0.5f;
    data->SaveData();
    EXPECT_NE(Pref::GetGameData().find("\"coin\":30"), std::string::npos) << "the progress is stored then";
}

TEST_F(SaveRulesTest, ANumberStoredInPlaceOfTheDocumentIsKeptAsideAndTheBackupIsRead) {
    Pref::SetIsFirstTime(false);
    Pref::SetGameData(R"({"coin":55})");
    store->SetInt("GameData", 7); // the file now holds the number, the backup the document
    Restart();

    data->LoadLocal();

    EXPECT_EQ(data->coin, 55);
    EXPECT_NE(data->LoadMessage().find("holds a number"), std::string::npos) << data->LoadMessage();
    const auto kept = FilesNamed("GameData.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    // What is kept aside is the value found under the key, not the whole store file.
    EXPECT_EQ(eng::AtomicFile::Read(kept[0]).value_or(""), "7");
    // The document recovered from the backup is back in the store, so the next launch does not
    // depend on the backup.
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

TEST_F(SaveRulesTest, CountersNearTheIntLimitStopAtItInsteadOfWrapping) {
    quests->quests = {{QuestType::EnemyKill, 5, 10}};
    // One below the limit, so adding 5 would overflow a signed int, which is undefined behaviour
    // in C++.
    data->questDatas = {{INT_MAX - 1, false}};
    quests->UpdateQuests(QuestType::EnemyKill, 5, true);
    EXPECT_EQ(data->questDatas[0].amount, INT_MAX);

    struct Case {
        int a, b, sum;
    };
    // The sum stops at the limit on both sides. INT_MAX plus INT_MIN is -1, which fits, so large
    // operands alone must not trigger the limit.
    for (const Case c :
         {Case{INT_MAX, 1, INT_MAX}, Case{INT_MIN, -1, INT_MIN}, Case{INT_MAX, INT_MIN, -1}, Case{2, 3, 5}}) {
        EXPECT_EQ(eng::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

} // namespace
} // namespace Torvik::Aeloria::testing
