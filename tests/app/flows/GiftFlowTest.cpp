#include "app/flows/FlowFixture.h"

#include "engine/core/Clock.h"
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

TEST_F(GiftFlowTest, TheClockTurnedBackAndForwardAroundTheGiftPaysNoExtraGift) {
    eng::ManualClock clock(1'700'000'000.0);
    const auto onTheClock = [&clock](GameApp& game) { game.GetWorld().SetClock(&clock); };
    const FlowRun first = Play(ScriptFile("gift.jsonl"), {}, onTheClock);
    ASSERT_EQ(first.exitCode, 0);

    // Each start turns the clock: back a day (the wait goes on), then forward again (still
    // waiting, not paid), then the period passes (paid once).
    const std::string tapTheGift = R"({"waitFor": "GiftButton"}
{"wait": 1.2}
{"tap": "GiftButton"}
{"wait": 0.2}
{"quit": true})";
    struct Turn {
        const char* what;
        double turn;
        double pass;
        std::size_t rewards;
    };
    const double day = 86400.0;
    const double period = 4 * 3600.0;
    for (const Turn t : {Turn{"back a day", -day, 60.0, 0}, Turn{"forward again", day, 60.0, 0},
                         Turn{"the period passes", 0.0, period, 1}}) {
        clock.SetUtcSeconds(clock.UtcSeconds() + t.turn);
        clock.Advance(t.pass);
        const FlowRun run = Play(tapTheGift, {}, onTheClock);
        ASSERT_EQ(run.exitCode, 0) << t.what;
        EXPECT_EQ(run.Events("dialog_shown").size(), t.rewards) << t.what;
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
