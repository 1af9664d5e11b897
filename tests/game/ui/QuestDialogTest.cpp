/*
 * Exercises the quest list from the texts of a single row up to a complete claim. Plain table
 * tests cover the wording and number formats. The fixture tests then set quest progress, open the
 * list and either read the rows or claim a reward. A claim pays coins, saves, updates the menu and
 * lays a popup over the list, which hides and later returns with new rows. For that reason dialogs
 * are held by handle and rows are looked up again before each use.
 */
#include "DialogScreenFixture.h"

#include "engine/ui/UIImage.h"
#include "game/ui/PopupDialog.h"
#include "game/ui/QuestDialog.h"
#include "game/ui/QuestItemUI.h"

#include <tuple>

namespace Torvik::Aeloria::testing {
namespace {

using Veilbox::DialogType;
using Veilbox::ShowType;

/// Three quests: kill 10 enemies for 50, reach 500 for 1500, get 3 stars for 20.
class QuestDialogTest : public DialogScreenFixture {
protected:
    // The base set-up runs first because `quests` is used right after it. Init follows the filling
    // of the list, so it sees the three quests whose ids, 0 to 2, are their positions.
    void SetUp() override {
        DialogScreenFixture::SetUp();
        quests->quests = {
            {QuestType::EnemyKill, 10, 50}, {QuestType::ScoreReach, 500, 1500}, {QuestType::Stars, 3, 20}};
        quests->Init();
    }

    /// The list, opened; an empty handle (and a failure) when it did not open. A tap may hide or
    /// replace it, so tests hold the handle and check it before each use.
    eng::Ref<QuestDialog> Open() {
        dialogs->Show(DialogType::Quest, ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
        // A frame passes before the lookup, so callers read the list as it stands after an update.
        world->RunFrame(kFrame);
        QuestDialog* dialog = Current<QuestDialog>();
        EXPECT_NE(dialog, nullptr) << "the list did not open";
        return dialog;
    }
    /// The row of quest `id`, or null. Rows are rebuilt when the list comes back, so they are
    /// found again each time, after `ExpectRows`.
    QuestItemUI* Row(int id) const {
        eng::GameObject* row = Find("QuestRow" + std::to_string(id));
        return row ? row->GetComponent<QuestItemUI>() : nullptr;
    }
    /// Fails the test (fatally) unless every quest has its row.
    void ExpectRows() const {
        for (int id = 0; id < static_cast<int>(quests->quests.size()); ++id) {
            // A fatal assertion leaves just this helper, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE to stop before they dereference a missing row.
            ASSERT_NE(Row(id), nullptr) << "no row for quest " << id;
        }
    }
    // 1000 is above each of the three goals (10, 500 and 3), so any of them counts as done. The
    // claimed flag is left alone, which keeps the reward waiting.
    void Complete(int id) { data->questDatas[static_cast<std::size_t>(id)].amount = 1000; }
};

TEST(QuestItemUIText, EachKindDescribesItsGoalInTheSingularOnlyForOne) {
    // The singular belongs to exactly 1; both 0 and -1 take the plural.
    const std::tuple<QuestType, int, const char*> cases[] = {
        {QuestType::LevelUnlock, 10, "Unlock 10 Levels"},
        {QuestType::LevelUnlock, 1, "Unlock 1 Level"},
        {QuestType::CharacterUnlock, 10, "Unlock 10 Skins"},
        {QuestType::CharacterUnlock, 1, "Unlock 1 Skin"},
        {QuestType::EnemyKill, 10, "Kill 10 Enemies"},
        {QuestType::EnemyKill, 1, "Kill 1 Enemy"},
        {QuestType::ScoreReach, 300, "Reach 300 Scores"},
        {QuestType::ScoreReach, 1, "Reach 1 Score"},
        {QuestType::Stars, 10, "Get 10 Stars"},
        {QuestType::Stars, 1, "Get 1 Star"},
        {QuestType::Stars, 0, "Get 0 Stars"},
        {QuestType::LevelUnlock, -1, "Unlock -1 Levels"},
    };
    for (const auto& [type, count, expected] : cases) {
        EXPECT_EQ(QuestItemUI::GenerateDes({type, count, 0}), expected);
    }
    // A value that matches no kind gives an empty description.
    EXPECT_EQ(QuestItemUI::GenerateDes({static_cast<QuestType>(9), 10, 0}), "");
}

TEST(QuestItemUIText, RewardsAreWrittenWithDigitGroups) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 Coins"},        {999, "999 Coins"},           {1000, "1,000 Coins"},
        {1500, "1,500 Coins"}, {1234567, "1,234,567 Coins"},
    };
    for (const auto& [value, expected] : cases) {
        // Groups of three count from the right, so 1234567 reads 1,234,567. The popup uses this
        // text, while a row's bonus shows plain digits such as +1500.
        EXPECT_EQ(QuestDialog::RewardText(value), expected);
    }
}

TEST(QuestItemUIText, ProgressStaysBetweenNothingAndTheGoal) {
    const std::tuple<int, int, const char*> cases[] = {
        {0, 5, "0 / 5"},  {3, 5, "3 / 5"},  {5, 5, "5 / 5"},
        {12, 5, "5 / 5"}, {-2, 5, "0 / 5"}, {1234, 4800, "1234 / 4800"},
    };
    // The amount is clamped to the range from 0 to the goal before it is written: 12 of 5 reads "5
    // / 5" and -2 reads "0 / 5".
    for (const auto& [amount, goal, expected] : cases) {
        EXPECT_EQ(QuestItemUI::ProgressText(amount, goal), expected);
    }
}

TEST_F(QuestDialogTest, UnfinishedRowsShowTheirProgressAndFinishedOnesDoNot) {
    data->questDatas[0] = {3, false};   // 3 of 10 kills
    data->questDatas[1] = {600, false}; // done, waiting for its claim
    data->questDatas[2] = {3, true};    // claimed
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(ExpectRows());
    // Asks for activity in the hierarchy, so the check holds whether the text itself or a parent
    // of it is switched off.
    EXPECT_TRUE(Row(0)->progressTxt->Owner().ActiveInHierarchy());
    EXPECT_EQ(Row(0)->progressTxt->text, "3 / 10");
    EXPECT_EQ(Row(0)->bonusTxt->text, "+50");
    EXPECT_FALSE(Row(1)->progressTxt->Owner().ActiveInHierarchy());
    EXPECT_EQ(Row(1)->bonusTxt->text, "+1500");
    EXPECT_FALSE(Row(2)->progressTxt->Owner().ActiveInHierarchy());
    EXPECT_EQ(Row(2)->bonusTxt->text, "Claimed");
}

TEST_F(QuestDialogTest, RowsShowGoalBonusIconAndWhetherAClaimIsPossible) {
    data->questDatas[0] = {12, true};
    // Quest 1 is done but unclaimed, quest 0 is already claimed and quest 2 keeps its starting
    // record, so the rows cover the three states a quest can be in.
    Complete(1);
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(ExpectRows());
    EXPECT_EQ(Row(0)->desTxt->text, "Kill 10 Enemies");
    EXPECT_EQ(Row(0)->bonusTxt->text, "Claimed");
    EXPECT_EQ(Row(0)->icon->Image(), "art/ui/check.svg");
    EXPECT_FALSE(Row(0)->claimBtn->IsInteractable());

    EXPECT_EQ(Row(1)->bonusTxt->text, "+1500");
    EXPECT_EQ(Row(1)->icon->Image(), "art/ui/coin.svg");
    EXPECT_TRUE(Row(1)->claimBtn->IsInteractable());
    EXPECT_EQ(Row(1)->claimBtn->Owner().GetComponent<eng::UIImage>()->Image(), "art/ui/btn_accent_small.svg");

    EXPECT_EQ(Row(2)->desTxt->text, "Get 3 Stars");
    // The unfinished row wears the disabled picture but still takes taps. Refusing such a claim is
    // therefore up to the claim handling and not to the button.
    EXPECT_TRUE(Row(2)->claimBtn->IsInteractable()) << "an unfinished quest's button stays on";
    EXPECT_EQ(Row(2)->claimBtn->Owner().GetComponent<eng::UIImage>()->Image(),
              "art/ui/btn_disabled_small.svg");
}

TEST_F(QuestDialogTest, AClaimPaysShowsThePopupOverTheListAndTheListComesBackRebuilt) {
    Complete(1);
    data->coin = 7;
    const eng::Ref<QuestDialog> list = Open();
    ASSERT_TRUE(list);
    // Counted after the list has opened, so the difference below is what the claim alone wrote:
    // one save for coins and claimed flag together.
    const std::size_t writes = store->WriteCount();
    Tap("QuestClaim1");
    // The 7 coins held plus the reward of 1500.
    EXPECT_EQ(data->coin, 1507);
    EXPECT_TRUE(data->questDatas[1].isClaimed);
    EXPECT_EQ(store->WriteCount(), writes + 1);

    auto* popup = Current<PopupDialog>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dialogType, DialogType::Reward);
    EXPECT_EQ(popup->message->text, "1,500 Coins");
    EXPECT_EQ(menu->coinCountingTxt->text, "1507");
    // The handle tells covering from replacing: a replaced list would be gone, while a covered one
    // still exists but is inactive. Both dialogs are then on the manager's list.
    ASSERT_TRUE(list) << "the popup replaced the list instead of covering it";
    EXPECT_FALSE(list->IsShowing());
    EXPECT_FALSE(list->Owner().ActiveSelf()) << "the list hides under the popup";
    ASSERT_EQ(dialogs->dialogs.size(), 2u);

    // The popup closes itself after its delay and gives the list back, rebuilt.
    Frames(static_cast<int>(popup->timeDelay / kFrame) + 2);
    ASSERT_TRUE(list);
    // The same dialog object comes back, not a new one, with its rows now showing the claim.
    EXPECT_EQ(Current<QuestDialog>(), list.Get());
    EXPECT_TRUE(list->Owner().ActiveSelf());
    ASSERT_EQ(dialogs->dialogs.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(ExpectRows());
    EXPECT_EQ(Row(1)->bonusTxt->text, "Claimed");
    EXPECT_EQ(Row(1)->icon->Image(), "art/ui/check.svg");
    EXPECT_FALSE(Row(1)->claimBtn->IsInteractable());
}

TEST_F(QuestDialogTest, ThePulseStopsOnlyWhenNothingIsLeftToClaim) {
    Complete(0);
    Complete(1);
    menu->ShowQuestBlinkBtn();
    ASSERT_TRUE(menu->IsQuestBtnBlinking());
    const eng::Ref<QuestDialog> list = Open();
    ASSERT_TRUE(list);
    // Calls the claim directly with a quest and its index, without going through the row's button.
    list->ItemEvent(quests->quests[0], 0);
    EXPECT_TRUE(menu->IsQuestBtnBlinking()) << "one completed quest is still unclaimed";
    ASSERT_NE(dialogs->current.Get(), nullptr) << "the claim showed no popup";
    // Closed by hand to avoid waiting out the delay. The frame after it lets the list come back
    // before the second claim.
    dialogs->current->Close();
    world->RunFrame(kFrame);
    ASSERT_TRUE(list);
    list->ItemEvent(quests->quests[1], 1);
    // Quest 2 is still unfinished here, which does not keep the pulse going: what counts is
    // completed quests left unclaimed.
    EXPECT_FALSE(menu->IsQuestBtnBlinking());
}

TEST_F(QuestDialogTest, ClaimingAnUnfinishedOrClaimedQuestDoesNothing) {
    data->questDatas[0] = {12, true};
    // One star short of the goal of 3, the closest an unfinished quest can get.
    data->questDatas[2].amount = 2;
    data->coin = 5;
    const eng::Ref<QuestDialog> list = Open();
    const std::size_t writes = store->WriteCount();
    Tap("QuestClaim2");
    ASSERT_TRUE(list) << "a refused claim closed the list";
    // This quest has 12 of 10 kills, so its progress would allow a claim and the claimed flag
    // alone has to refuse it.
    list->ItemEvent(quests->quests[0], 0);
    // There are three records, so index 7 has to be rejected before it is used to read one.
    list->ItemEvent(quests->quests[0], 7); // no such record
    EXPECT_EQ(data->coin, 5);
    EXPECT_FALSE(data->questDatas[2].isClaimed);
    // A refused claim must not save either, and with the list still current no reward popup was
    // shown.
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(Current<QuestDialog>(), list.Get());
}

} // namespace
} // namespace Torvik::Aeloria::testing
