#include "app/flows/FlowFixture.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria::test {
namespace {

using GiftFlowTest = FlowFixture;

TEST_F(GiftFlowTest, TheFirstGiftPaysOnceAndTheNextWaits) {
    int coins = -1;
    const FlowRun run = Play(ScriptFile("gift.jsonl"), [&coins](GameApp&) {
        if (const GameData* data = GameData::Ins()) {
            coins = data->coin;
        }
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("dialog_shown", "kind"), std::vector<std::string>{"Reward (9)"})
        << "a second tap while the gift waits opens nothing";
    EXPECT_GT(coins, 0);

    // After a restart the gift still waits: the moment it was taken was stored.
    const FlowRun again = Play(R"({"waitFor": "GiftCountdown", "timeout": 2}
{"tap": "GiftButton"}
{"wait": 0.2}
{"quit": true})");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.Events("dialog_shown").empty());
}

} // namespace
} // namespace Torvik::Aeloria::test
