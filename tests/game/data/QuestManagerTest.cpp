/*
 * Drives quest progress through UpdateQuests and reads it back from the save data's records. A
 * quest's id is its position in the list, and its record sits at the same position in questDatas.
 * The third argument of UpdateQuests decides whether a value is added to the stored amount or
 * competes with it as a maximum. Init gives records to quests that lack them, so it has to follow
 * any change to the list.
 */
#include "SaveDataFixture.h"

namespace Torvik::Aeloria::testing {
namespace {

class Quests : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        quests->quests = {
            {QuestType::ScoreReach, 500, 10}, // 0
            {QuestType::Stars, 3, 20},        // 1
            {QuestType::EnemyKill, 2, 30},    // 2
            {QuestType::EnemyKill, 5, 40},    // 3
            {QuestType::LevelUnlock, 1, 50},  // 4
        };
        quests->Init();
    }
    // Needs a record for the id: the pointer is dereferenced without a check.
    int Amount(int id) const { return data->GetQuestData(id)->amount; }
};

TEST_F(Quests, TheFirstLaunchGivesEveryQuestAFreshRecord) {
    ASSERT_EQ(data->questDatas.size(), 5u);
    for (const QuestData& record : data->questDatas) {
        EXPECT_EQ(record.amount, 0);
        EXPECT_FALSE(record.isClaimed);
    }
    EXPECT_EQ(quests->GetQuestIds(QuestType::EnemyKill), (std::vector<int>{2, 3}));
    EXPECT_TRUE(quests->GetQuestIds(QuestType::CharacterUnlock).empty());
}

TEST_F(Quests, ScoreIsAMaximumOverRuns) {
    for (const int runScore : {300, 450}) {
        quests->UpdateQuests(QuestType::ScoreReach, runScore, false);
    }
    EXPECT_EQ(Amount(0), 450);
    // The goal is 500, and 300 then 450 leave 450. Added up they would make 750 and complete the
    // quest too early.
    EXPECT_FALSE(quests->quests[0].IsCompleted(0));
    quests->UpdateQuests(QuestType::ScoreReach, 520, false);
    EXPECT_TRUE(quests->quests[0].IsCompleted(0));
    quests->UpdateQuests(QuestType::ScoreReach, 100, false);
    EXPECT_EQ(Amount(0), 520);
}

TEST_F(Quests, StarsGrowByTheDifferenceOfTheStoredCounts) {
    // A level rising from 1 to 3 stars, then another from 0 to 1.
    for (const auto& [oldStars, newStars] : {std::pair{1, 3}, std::pair{0, 1}}) {
        // The old count is taken off first, so the amount runs 0, -1, 2, then 2, 3. Stopping the
        // brief -1 at zero would end at 4 instead.
        quests->UpdateQuests(QuestType::Stars, -oldStars, true);
        quests->UpdateQuests(QuestType::Stars, newStars, true);
    }
    EXPECT_EQ(Amount(1), 3);
    EXPECT_TRUE(quests->quests[1].IsCompleted(1));
}

TEST_F(Quests, QuestsOfOneKindProgressTogetherAndOthersStayPut) {
    // The third argument is left out, and two reports of 1 make 2, so the default is to add.
    quests->UpdateQuests(QuestType::EnemyKill, 1);
    quests->UpdateQuests(QuestType::EnemyKill, 1);
    EXPECT_EQ(Amount(2), 2);
    EXPECT_EQ(Amount(3), 2);
    EXPECT_EQ(Amount(0), 0);
    EXPECT_EQ(Amount(4), 0);
}

TEST_F(Quests, AClaimedQuestKeepsCountingButNoLongerWaitsToBeClaimed) {
    EXPECT_FALSE(quests->HasQuestCompleted());
    quests->UpdateQuests(QuestType::LevelUnlock, 1);
    EXPECT_TRUE(quests->HasQuestCompleted());
    // Claiming is a flag on the record. The amount still grows, but HasQuestCompleted looks for
    // quests that are complete and unclaimed.
    data->GetQuestData(4)->isClaimed = true;
    EXPECT_TRUE(quests->quests[4].IsClaimed(4));
    EXPECT_FALSE(quests->HasQuestCompleted());
    quests->UpdateQuests(QuestType::LevelUnlock, 1);
    EXPECT_EQ(Amount(4), 2);
    EXPECT_FALSE(quests->HasQuestCompleted());
}

TEST_F(Quests, ReportsForAKindWithoutQuestsOrQuestsWithoutRecordsChangeNothing) {
    int reports = 0;
    quests->onProgressReported.AddListener([&] { ++reports; });
    quests->UpdateQuests(QuestType::CharacterUnlock, 1);
    EXPECT_EQ(reports, 0) << "no quest of that kind, so the menu is not told";

    // Records 0 to 2 remain. The enemy quests are 2 and 3, so one report finds a record for the
    // first and none for the second, and listeners are still told once.
    data->questDatas.resize(3); // the two last quests have lost their records
    quests->UpdateQuests(QuestType::EnemyKill, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Amount(2), 1);
    EXPECT_EQ(data->questDatas.size(), 3u) << "no record is made up at a wrong index";
    EXPECT_FALSE(quests->quests[3].IsCompleted(3));
    EXPECT_FALSE(quests->quests[3].IsClaimed(3));
}

TEST_F(Quests, AQuestAddedLaterStartsFromZeroOnTheNextBoot) {
    quests->UpdateQuests(QuestType::EnemyKill, 4);
    data->SaveData();
    Pref::SetIsFirstTime(false);
    // Added at the end, so earlier quests keep their ids and records. The new one becomes 5 and
    // starts at 0, although its kind already has 4 kills counted.
    quests->quests.push_back({QuestType::EnemyKill, 10, 60});
    data->LoadLocal();
    quests->Init();
    ASSERT_EQ(data->questDatas.size(), 6u);
    EXPECT_EQ(Amount(2), 4);
    EXPECT_EQ(Amount(5), 0);
}

} // namespace
} // namespace Torvik::Aeloria::testing
