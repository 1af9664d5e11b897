/*
 * Runs the character shop against a real preference store: choosing a character may buy it, select
 * it or refuse it. The fixture sets up a roster and two character quests before either manager's
 * Init, so both find their lists filled. The tests then set save data directly, call ChoosePlayer
 * and compare coins, ownership, selection, quest progress and the store's write count.
 */
#include "SaveDataFixture.h"

namespace Torvik::Aeloria::testing {
namespace {

using Choice = PlayerShop::ChoiceResult;

class Roster : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        ConfigureRoster(3); // prices 0, 100, 200
        quests->quests = {{QuestType::CharacterUnlock, 1, 10}, {QuestType::CharacterUnlock, 2, 20}};
        shop->Init();
        quests->Init();
    }
};

TEST_F(Roster, TheFirstLaunchOwnsOnlyTheFirstCharacter) {
    ASSERT_EQ(data->playerDatas.size(), 3u);
    EXPECT_TRUE(data->playerDatas[0].isUnlocked);
    EXPECT_FALSE(data->playerDatas[1].isUnlocked);
    EXPECT_FALSE(data->playerDatas[2].isUnlocked);
    EXPECT_EQ(data->curPlayerId, 0);
    EXPECT_EQ(shop->curPlayerItem(), &shop->players[0]);
}

TEST_F(Roster, BuyingWithExactlyThePricePaysOwnsSelectsAndProgressesQuests) {
    data->coin = 200;
    // Counted after the coins are set, so the expected rise of one covers payment, unlock,
    // selection and quest progress together.
    const std::size_t writes = store->WriteCount();
    EXPECT_EQ(shop->ChoosePlayer(2), Choice::Bought);
    EXPECT_EQ(data->coin, 0);
    EXPECT_TRUE(data->playerDatas[2].isUnlocked);
    EXPECT_EQ(data->curPlayerId, 2);
    EXPECT_EQ(shop->curPlayerItem(), &shop->players[2]);
    EXPECT_EQ(data->questDatas[0].amount, 1);
    EXPECT_EQ(data->questDatas[1].amount, 1);
    EXPECT_EQ(store->WriteCount(), writes + 1);
    EXPECT_EQ(Pref::GetGameData(), data->ToDocument());
}

TEST_F(Roster, ShortOfCoinsChangesNothingButStillSaves) {
    // One coin below the price of 100, the closest refusal.
    data->coin = 99;
    const std::size_t writes = store->WriteCount();
    EXPECT_EQ(shop->ChoosePlayer(1), Choice::ShortOfCoins);
    EXPECT_EQ(data->coin, 99);
    EXPECT_FALSE(data->playerDatas[1].isUnlocked);
    EXPECT_EQ(data->curPlayerId, 0);
    EXPECT_EQ(data->questDatas[0].amount, 0);
    EXPECT_EQ(store->WriteCount(), writes + 1);
}

TEST_F(Roster, SelectingOwnedCharactersAndUnknownIds) {
    data->playerDatas[1].isUnlocked = true;
    EXPECT_EQ(shop->ChoosePlayer(1), Choice::Selected);
    EXPECT_EQ(data->curPlayerId, 1);
    EXPECT_EQ(shop->ChoosePlayer(1), Choice::AlreadySelected);
    EXPECT_EQ(data->curPlayerId, 1);

    const std::size_t writes = store->WriteCount();
    // There are now four records but three shop entries, so id 3 has a record and no character,
    // while -1 and 7 have neither.
    data->playerDatas.push_back({false}); // a record kept from a longer roster
    for (const int id : {-1, 3, 7}) {
        EXPECT_EQ(shop->ChoosePlayer(id), Choice::NoRecord) << id;
    }
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(data->curPlayerId, 1);
}

TEST_F(Roster, ACharacterAddedAfterASaveArrivesLocked) {
    data->playerDatas[1].isUnlocked = true;
    data->SaveData();
    // Without this the next launch could count as a first one and not read the saved unlock.
    Pref::SetIsFirstTime(false);
    Restart();
    ConfigureRoster(4);
    data->LoadLocal();
    shop->Init();
    ASSERT_EQ(data->playerDatas.size(), 4u);
    EXPECT_TRUE(data->playerDatas[1].isUnlocked);
    EXPECT_FALSE(data->playerDatas[3].isUnlocked);
}

} // namespace
} // namespace Torvik::Aeloria::testing
