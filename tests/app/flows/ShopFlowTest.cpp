/*
 * Buys a character in the shop, collects the quest reward this completes and checks that the next
 * run starts with the new character. SaveCoins must come first: it plays a short launch that
 * stores the coins, and the scripted Play then loads them from the same data folder.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "game/data/QuestManager.h"

namespace Torvik::Aeloria::test {
namespace {

class ShopFlowTest : public FlowFixture {
protected:
    /// A first launch that leaves `coins` saved, as if earned in earlier runs.
    void SaveCoins(int coins) {
        const FlowRun seed = Play(R"({"waitFor": "LevelButton"}
{"quit": true})",
                                  [coins](GameApp& game) {
                                      GameData::Ins()->coin = coins;
                                      GameData::Ins()->SaveData();
                                      // Has the store write the changed save out, because the next
                                      // Play reads the coins back from the folder.
                                      game.Store().Flush();
                                  });
        ASSERT_EQ(seed.exitCode, 0);
    }
};

TEST_F(ShopFlowTest, ABoughtCharacterCompletesAQuestAndStartsTheNextRun) {
    SaveCoins(500);
    int coins = -1;
    int character = -1;
    std::string playing;
    const FlowRun run = Play(ScriptFile("shop_and_quest.jsonl"), [&](GameApp& game) {
        coins = GameData::Ins()->coin;
        character = GameData::Ins()->curPlayerId;
        if (eng::GameObject* player = game.GetWorld().FindObject("Player")) {
            playing = player->GetComponent<eng::SpriteRenderer>()->Image();
        }
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"CharacterShop (2)", "Quest (12)", "Reward (9)", "LevelSelection (0)",
                                        "ChoseControl (13)"}));
    // The script stops before play begins, so no coins earned in a run can disturb the sum below.
    EXPECT_EQ(run.Values("run_state", "state"), std::vector<std::string>{"Starting"});
    EXPECT_NE(playing.find("bunny"), std::string::npos) << playing;
    // Character ids count from 0, so 1 is the second one.
    EXPECT_EQ(character, 1);
    // Buying takes 500 down to 300, and the reward brings it to 350.
    EXPECT_EQ(coins, 500 - 200 + 50) << "the price of the second character, the quest's bonus";
}

} // namespace
} // namespace Torvik::Aeloria::test
