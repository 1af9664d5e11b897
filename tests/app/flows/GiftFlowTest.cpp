/*
 * Plays the menu's gift button through whole headless runs and checks how often it pays and what
 * the waiting note says. The runs of one test share the fixture's data folder, so each further
 * Play is a restart that finds the last gift's moment stored. One flow leaves the game's own clock
 * in place, the other turns a manual clock between starts, and a plain test covers the wording of
 * the wait.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/data/GameData.h"
#include "game/ui/GiftController.h"

namespace Torvik::Aeloria::test {
namespace {

using GiftFlowTest = FlowFixture;

TEST_F(GiftFlowTest, TheFirstGiftPaysOnceAndTheNextWaits) {
    // Stays -1 when there is no save data, so the check for more than 0 coins fails then too.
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

    // After a restart the gift still waits: the moment it was taken was stored. A tap says how
    // long, counting down, and the note goes by itself.
    std::vector<std::string> notes;
    // Adds one entry per run, empty when the note is missing or inactive, so notes[0] and notes[1]
    // belong to the 1.2 s and the 3.5 s look.
    const auto readNote = [&notes](GameApp& game) {
        const eng::GameObject* note = game.GetWorld().FindObject("GiftWaitText");
        notes.push_back(note && note->ActiveInHierarchy() ? note->GetComponent<eng::UIText>()->text : "");
    };
    const std::string tapAndLook = R"({"waitFor": "GiftCountdown", "timeout": 2}
{"tap": "GiftButton"}
{"wait": 1.2}
{"quit": true})";
    const FlowRun again = Play(tapAndLook, readNote);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.Events("dialog_shown").empty());
    const FlowRun late = Play(R"({"waitFor": "GiftCountdown", "timeout": 2}
{"tap": "GiftButton"}
{"wait": 3.5}
{"quit": true})",
                              readNote);
    EXPECT_EQ(late.exitCode, 0);
    ASSERT_EQ(notes.size(), 2u);
    // Only the start is compared, since rfind from position 0 can match nowhere else; the seconds
    // depend on how long the runs took.
    EXPECT_EQ(notes[0].rfind("Next gift in 3:59:", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1], "") << "the note goes after a few seconds";
}

TEST(GiftWaitText, ShowsHoursOnlyWhenThereAreSome) {
    const std::pair<int, const char*> cases[] = {
        {9665, "Next gift in 2:41:05"}, {3600, "Next gift in 1:00:00"}, {3599, "Next gift in 59:59"},
        {65, "Next gift in 1:05"},      {0, "Next gift in 0:00"},       {-4, "Next gift in 0:00"},
    };
    // 9665 s is 2 * 3600 + 41 * 60 + 5, hence 2:41:05; below 3600 the hour part goes, and a
    // negative wait reads 0:00.
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(GiftController::WaitText(seconds), expected);
    }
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
        // The turns add up: counting these steps alone from a start at T, the runs begin at T -
        // 86340, T + 120 and T + 14520, and only the last lies past the 14400 s period.
        clock.SetUtcSeconds(clock.UtcSeconds() + t.turn);
        clock.Advance(t.pass);
        const FlowRun run = Play(tapTheGift, {}, onTheClock);
        ASSERT_EQ(run.exitCode, 0) << t.what;
        EXPECT_EQ(run.Events("dialog_shown").size(), t.rewards) << t.what;
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
