/*
 * Tests a run without a goal, whose platform gaps and bonuses follow a curve over height. The
 * fixture chooses the curve in its constructor, before a test starts the run, and the tests then
 * read the spawn events, the scores and the kept best height. The height cases move the player by
 * hand instead of letting it climb.
 */
#include "game/player/RunScene.h"

#include <cmath>

namespace Torvik::Aeloria::test {
namespace {

/// Gaps of 1 unit at the start widening to 2 at height 10, bonuses tripled from there.
EndlessCurve WideningCurve() {
    // Each entry is a height followed by smallest gap, largest gap, small-platform share, enemy
    // rate, trap chance and bonus multiplier. Equal smallest and largest gaps take the chance out
    // of placement, so positions can be computed exactly.
    EndlessCurve curve;
    curve.points.push_back({0.0f, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1}});
    curve.points.push_back({10.0f, {2.0f, 2.0f, 0.0f, 0.0f, 0.0f, 3}});
    return curve;
}

class EndlessClimb : public RunScene {
protected:
    EndlessClimb() { ChooseEndless(WideningCurve()); }
};

TEST_F(EndlessClimb, NeverCompletesWithoutAGoalAndCountsItsScoreForTheQuestsOnly) {
    StartPlaying();
    ASSERT_TRUE(run->IsEndless());
    run->AddScore(50);
    Step(5);
    EXPECT_EQ(run->state, GameState::Playing) << "a goal of 0 would have completed a level at once";
    EXPECT_EQ(QuestAmount(kScoreReachQuest), 50) << "score quests count the climb like a level's run";
    EXPECT_EQ(Level(0).bestScore, 0) << "the climb is no level's run";
    EXPECT_EQ(run->Stars(), 0);
    EXPECT_FALSE(run->HasBestScore());
    run->Gameover();
    // The dialog comes with a delay, so the steps have to outlast it before the journal is read.
    Step(60);
    EXPECT_EQ(DialogsShown(), std::vector<std::string>{"show Gameover (5)"});
}

TEST_F(EndlessClimb, EachPlatformTakesTheGapAndMultiplierOfTheCurveAtItsHeight) {
    StartRun([](GameManager& manager) { manager.startingPlatform = 14; });
    const std::vector<eng::Json> placed = Events("platform_spawned");
    // The first platform comes on top of the 14 asked for.
    ASSERT_EQ(placed.size(), 15u);
    const float firstY = placed[0].value("y", 0.0f);
    for (std::size_t i = 1; i < placed.size(); ++i) {
        // The curve is read at the platform below, not at the one being placed. Heights run 0, 1,
        // 2.1, 3.31 and so on: at 2.1 the gap is 1 + 0.21 = 1.21.
        const float height = placed[i - 1].value("y", 0.0f) - firstY;
        const float expectedGap = height >= 10.0f ? 2.0f : 1.0f + height / 10.0f;
        EXPECT_NEAR(placed[i].value("y", 0.0f) - placed[i - 1].value("y", 0.0f), expectedGap, 1e-3f)
            << "platform " << i << " above height " << height;
        const int multiplier = height >= 10.0f ? 3 : 1;
        EXPECT_EQ(placed[i].value("scoreBonus", 0), kPlatformBonus * multiplier) << "platform " << i;
    }
    // Guards the loop against testing only the narrow part: the eighth platform above the first
    // lies at about 11.4, and six more gaps of 2 bring the last to about 23.4.
    EXPECT_GE(placed.back().value("y", 0.0f) - firstY, 20.0f) << "the chain reached the wide stretch";
}

// The climb is given in units with a fraction; the height and the bests are whole metres.
struct HeightCase {
    int bestBefore;
    float climbed;
    int height;
    int bestAfter;
    bool beaten;
};

class EndlessHeights : public EndlessClimb, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(EndlessHeights, FollowTheClimbAndOnlyABetterOneIsKept) {
    const HeightCase& c = GetParam();
    data->endlessBestHeight = c.bestBefore;
    StartPlaying();
    const eng::Vec2 start = PlayerPosition();
    // Lifts the player to the peak for one step, then puts it back to 1 unit, so a height that
    // followed the current position would read too low.
    Throw({start.x, start.y + c.climbed}, {0.0f, 0.0f});
    Step();
    Throw({start.x, start.y + 1.0f}, {0.0f, 0.0f});
    Step();
    EXPECT_EQ(run->Height(), c.height) << "the height only rises";
    EXPECT_EQ(gui->HeightText(), std::to_string(c.height) + " m");
    run->Gameover();
    EXPECT_EQ(data->endlessBestHeight, c.bestAfter);
    EXPECT_EQ(run->HasBestHeight(), c.beaten);
    // The fallback is the opposite of the expected value, so an event without this field fails the
    // test.
    EXPECT_EQ(Events("run_end").back().value("best", !c.beaten), c.beaten);
}

// 7.6 counts as 7, since fractions are dropped. The last case is a tie, 7 against 7, which does
// not count as beaten, unlike a tie in a level's best score.
INSTANTIATE_TEST_SUITE_P(
    Table, EndlessHeights,
    ::testing::Values(HeightCase{0, 7.6f, 7, 7, true}, HeightCase{5, 12.2f, 12, 12, true},
                      HeightCase{20, 7.6f, 7, 20, false}, HeightCase{7, 7.6f, 7, 7, false}),
    [](const ::testing::TestParamInfo<HeightCase>& info) {
        return "Best" + std::to_string(info.param.bestBefore) + "Height" + std::to_string(info.param.height);
    });

} // namespace
} // namespace Torvik::Aeloria::test
