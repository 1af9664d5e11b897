/*
 * Plays runs in a test scene and checks the controller from set-up to the result dialog: what is
 * placed, how score feeds stars, best score and quests, and how a run ends. A typical test changes
 * the level or the saved data, calls StartRun or StartPlaying, steps the world, then reads the
 * run, the gui, the saved data or the journal of events. Changes to a level's layout have to come
 * before the start, because set-up takes them over. Score is taken while the run is Playing and
 * dropped before and after.
 */
#include "engine/ui/UIImage.h"
#include "game/player/RunScene.h"
#include "game/ui/ImageFilled.h"
#include "game/ui/ScoreMeterBar.h"
#include "game/world/ContentBounds.h"

#include <cmath>

namespace Torvik::Aeloria::test {
namespace {

// Counted in steps of the scene. A result dialog has opened after this wait, and the tests step
// once more to be past the moment itself.
constexpr int kOneSecond = 50;

using RunSetUp = RunScene;

TEST_F(RunSetUp, StartsInStartingWithThePlayerHangingStillAboveTheFirstPlatform) {
    data->coin = 7;
    StartRun([](GameManager& gm) { gm.startingPlatform = 3; });

    EXPECT_EQ(run->state, GameState::Starting);
    const eng::GameObject* first = pools->GetPooleds(Cistern::PoolerTarget::NONE)->front().Get();
    ASSERT_TRUE(first);
    // 2.5 less 8 is -5.5, the height from which the spawn events below count up.
    EXPECT_FLOAT_EQ(first->GetTransform().Position().y, 2.5f - 8.0f);
    const eng::Vec2 start = PlayerPosition();
    EXPECT_FLOAT_EQ(start.y, first->GetTransform().Position().y + 0.55f);
    Step(30);
    // Compared exactly and not nearly: the player must not drift at all in 30 steps.
    EXPECT_EQ(PlayerPosition(), start);
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(ThePlayer().State(), PlayerState::Idle);
    EXPECT_TRUE(gui->IsPlayBtnShown());
    EXPECT_EQ(gui->CoinText(), "00007");
    EXPECT_TRUE(DialogsShown().empty());

    // Ids count up in spawn order; every gap is the (fixed) spawn gap.
    const std::vector<eng::Json> spawned = Events("platform_spawned");
    // startingPlatform counts the platforms above the first one, so 3 gives four events, with ids
    // 0 to 3 at heights -5.5, -3.5, -1.5 and 0.5.
    ASSERT_EQ(spawned.size(), 4u);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(spawned[i]["id"], static_cast<int>(i));
        EXPECT_NEAR(spawned[i]["y"].get<float>(), -5.5f + 2.0f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_EQ(spawned[0]["scoreBonus"], 0) << "the first platform keeps its template's bonus";
    EXPECT_EQ(spawned[1]["scoreBonus"], kPlatformBonus);
    const std::vector<eng::Json> starts = Events("run_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["startingPlatform"], 3);
    EXPECT_FLOAT_EQ(starts[0]["halfViewWidth"].get<float>(), 4.5f);
}

TEST_F(RunSetUp, TheLevelsOwnLayoutTakesOverTheScenesGapsAndKeepsPlacingWhenNoPlatformHasTheDrawnSize) {
    // Equal ends leave the draw of a gap no room, so the gaps come out as 1 and can be told from
    // the scene's own gap of 2.
    level->minYspawnPos = 1.0f;
    level->maxYspawnPos = 1.0f;
    // The level has small platforms only, so every draw for a big one falls back to them.
    level->smallPlatformShare = 0.0f;
    StartRun([](GameManager& gm) { gm.startingPlatform = 5; });

    EXPECT_FLOAT_EQ(run->minYspawnPos, 1.0f);
    EXPECT_FLOAT_EQ(run->maxYspawnPos, 1.0f);
    const std::vector<eng::Json> spawned = Events("platform_spawned");
    // The first platform and the five above it: a draw that found no big platform and gave up
    // would leave this count short.
    ASSERT_EQ(spawned.size(), 6u);
    for (std::size_t i = 1; i < spawned.size(); ++i) {
        EXPECT_NEAR(spawned[i]["y"].get<float>() - spawned[i - 1]["y"].get<float>(), 1.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(Events("run_start").front()["minYspawnPos"].get<float>(), 1.0f) << "traced as played";
}

TEST_F(RunSetUp, AnUnconfirmedControlChoiceOpensItsDialogInsteadOfThePlayButton) {
    data->isControlConfirmed = false;
    StartRun();
    EXPECT_FALSE(gui->IsPlayBtnShown());
    EXPECT_EQ(DialogsShown(), std::vector<std::string>{"show ChoseControl (13)"});
}

TEST_F(RunSetUp, PlatformsStayWithinTheMarginOfTheViewEdges) {
    struct Case {
        // Half the view width less the margin, but not below 0: 4.5 - 1.5 is 3, 4.5 - 4.5 is 0,
        // and 4.5 - 6 is held at 0.
        float xSpawnOffset;
        float maxAbsX;
    };
    // The view is 9 wide: a margin of 4.5 or more leaves only its centre.
    for (const Case c : {Case{1.5f, 3.0f}, Case{4.5f, 0.0f}, Case{6.0f, 0.0f}}) {
        SCOPED_TRACE(c.xSpawnOffset);
        // The journal goes on across the rows, so the count before a run marks where its own
        // platforms begin.
        const std::size_t earlier = Events("platform_spawned").size();
        StartRun([&](GameManager& gm) {
            gm.startingPlatform = 30;
            gm.xSpawnOffset = c.xSpawnOffset;
        });
        const std::vector<eng::Json> spawned = Events("platform_spawned");
        float widest = 0.0f;
        for (std::size_t i = earlier; i < spawned.size(); ++i) {
            widest = std::max(widest, std::abs(spawned[i]["x"].get<float>()));
        }
        EXPECT_LE(widest, c.maxAbsX);
        if (c.maxAbsX > 0.0f) {
            EXPECT_GT(widest, c.maxAbsX * 0.5f) << "the draws should spread over the range";
        }
        // This controller has to be gone before the next row sets one up, because a second
        // controller destroys itself. The step lets the removal take effect.
        world.Destroy(run->Owner());
        Step();
    }
}

TEST_F(RunSetUp, ASecondControllerDestroysItselfWithoutSettingARunUp) {
    StartRun();
    const std::size_t spawned = Events("platform_spawned").size();
    GameManager* second = nullptr;
    world.Build([&] { second = &world.CreateObject("GameManager 2").AddComponent<GameManager>(); });
    // The bare pointer dangles once the second controller has destroyed itself; the reference can
    // still be asked whether its object is alive.
    const eng::Ref<GameManager> secondRef = second;
    Step(2);
    EXPECT_FALSE(secondRef.IsAlive());
    EXPECT_EQ(Events("platform_spawned").size(), spawned);
    // Both ways to the current run still lead to the first controller, so the second one neither
    // took its place nor cleared it on going.
    EXPECT_EQ(GameManager::Ins(), run);
    EXPECT_EQ(WorldRun::Current(), run);
}

using RunPlay = RunScene;

TEST_F(RunPlay, TheFirstLandingScoresTheFirstPlatformAndBouncesThePlayer) {
    StartPlaying();
    EXPECT_EQ(ThePlayer().State(), PlayerState::Idle) << "no jump before the first landing";

    ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    EXPECT_EQ(run->PlatformLandedIds(), std::vector<int>{0});
    EXPECT_EQ(Events("landing")[0]["scored"], true);
    EXPECT_EQ(ThePlayer().State(), PlayerState::Jump);
    // Read as soon as the landing is reported, while the speed is still the full jump force.
    EXPECT_FLOAT_EQ(Body().Velocity().y, PlayerTuning::kJumpForce);
    EXPECT_FALSE(Feet().IsColliderOn()) << "rising through platforms";

    // The bounce reaches the tuned height and comes down onto the same platform, which does not
    // score again.
    const float takeOff = PlayerPosition().y;
    float peak = takeOff;
    ASSERT_TRUE(StepUntil([&] {
        // The condition notes the height whenever it is asked, so the peak is a sampled one and
        // the comparison below allows 0.15.
        peak = std::max(peak, PlayerPosition().y);
        return Events("landing").size() == 2;
    }));
    EXPECT_NEAR(peak - takeOff, PlayerTuning::BouncePeak(), 0.15f);
    EXPECT_EQ(Events("landing")[1]["scored"], false);
    EXPECT_EQ(run->PlatformLandedIds(), std::vector<int>{0});
}

TEST_F(RunPlay, APlatformScoresOnceWhetherLandedOnOrPassedByTheLine) {
    StartPlaying([](GameManager& gm) { gm.startingPlatform = 1; });
    // The second platform is 2 units above the first: the bounce lands on it, then keeps
    // bouncing on it.
    ASSERT_TRUE(StepUntil([&] { return Events("landing").size() == 4; }));
    EXPECT_EQ(run->PlatformLandedIds(), (std::vector<int>{0, 1}));
    // Two platforms have scored but the sum is one bonus, because the first platform's bonus is 0.
    EXPECT_EQ(run->Score(), kPlatformBonus);
    EXPECT_EQ(gui->ScoreText(), "00002");

    // A platform the line has counted no longer scores on landing.
    Platform& passed = PlacePlatform({3.0f, PlayerPosition().y}, 7);
    // Two passes over the same platform, and the line's score below is still a single bonus.
    Line().Dectect();
    Line().Dectect();
    EXPECT_EQ(Line().Score(), kPlatformBonus);
    EXPECT_EQ(gui->ScoreAnimText(), "+002");
    // Moves the platform 5 units above the player and drops the player from 1 unit over it, so
    // that the next landing is on this platform and not on the one below.
    const float passedY = PlayerPosition().y + 5.0f;
    passed.GetTransform().SetPosition({0.0f, passedY});
    Throw({0.0f, passedY + 1.0f}, {0.0f, -3.0f});
    ASSERT_TRUE(StepUntil([&] { return ThePlayer().PlatformLanded() == &passed; }));
    // Still the bonus from before: calling Dectect directly did not feed the run's score, and the
    // landing adds nothing.
    EXPECT_EQ(run->Score(), kPlatformBonus);
}

TEST_F(RunPlay, ReachingTheGoalCompletesTheLevelOnceAndUnlocksTheNextUnlessItWasTheLast) {
    struct Case {
        int levelId;
        bool nextUnlocked;
        int unlockQuest;
    };
    // The scene has levels 0 to 2. Completing 0 unlocks 1 and counts once for the unlock quest;
    // after 2 there is nothing to unlock, so the quest stays at 0.
    for (const Case c : {Case{0, true, 1}, Case{2, false, 0}}) {
        SCOPED_TRACE(c.levelId);
        data->curLevelId = c.levelId;
        // The quest count and the dialog journal outlive a run, so a row has to clear what the one
        // before left.
        data->questDatas[kLevelUnlockQuest].amount = 0;
        dialogJournal.clear();
        StartPlaying();
        // Reaching exactly the goal is enough, and one step later the run is over.
        run->AddScore(level->scoreRequired);
        Step();
        EXPECT_EQ(run->state, GameState::Completed);
        EXPECT_TRUE(Level(c.levelId).isPassed);
        if (c.levelId + 1 < 3) {
            EXPECT_EQ(Level(c.levelId + 1).isUnlocked, c.nextUnlocked);
        }
        EXPECT_EQ(QuestAmount(kLevelUnlockQuest), c.unlockQuest);

        // Score after the end is dropped and the check does not run again.
        run->AddScore(50);
        EXPECT_EQ(run->Score(), level->scoreRequired);
        Step(kOneSecond + 1);
        EXPECT_EQ(DialogsShown(), std::vector<std::string>{"show LevelCompleted (14)"});
        EXPECT_EQ(QuestAmount(kLevelUnlockQuest), c.unlockQuest);
        EXPECT_TRUE(Body().IsKinematic()) << "held still once completed";
        EXPECT_EQ(Body().Velocity(), eng::Vec2{});
        // Clears both the run and its player, so that the next row starts with neither left over.
        world.Destroy(run->Owner());
        world.Destroy(ThePlayer().Owner());
        Step();
    }
}

TEST_F(RunPlay, AGoalOfZeroCompletesOnTheFirstFrameOfPlay) {
    level->scoreRequired = 0;
    StartRun();
    // A score of 0 already meets this goal, so these steps show that the goal is not checked while
    // the run is Starting.
    Step(5);
    EXPECT_EQ(run->state, GameState::Starting);
    run->PlayGame();
    Step();
    EXPECT_EQ(run->state, GameState::Completed);
}

TEST_F(RunPlay, ASecondGameoverDoesNothingButDeathAfterCompletionStillEndsInGameover) {
    StartPlaying();
    run->Gameover();
    run->Gameover();
    Step(kOneSecond + 1);
    EXPECT_EQ(run->state, GameState::Gameover);
    EXPECT_EQ(DialogsShown(), std::vector<std::string>{"show Gameover (5)"});
    EXPECT_EQ(Events("run_end").size(), 1u);

    // Coins still count after the end.
    run->AddCoin(3);
    EXPECT_EQ(data->coin, 3);
    EXPECT_EQ(gui->CoinText(), "00003");
}

TEST_F(RunPlay, ThePlayerDyingAfterCompletionSwitchesToGameoverWithBothDialogs) {
    StartPlaying();
    run->AddScore(level->scoreRequired);
    Step();
    // Completion is not final: a death after it changes the state once more. The first dialog is
    // still waiting at this point, and both then open in the order in which they were asked for.
    ThePlayer().Die();
    EXPECT_EQ(run->state, GameState::Gameover);
    Step(kOneSecond + 1);
    EXPECT_EQ(DialogsShown(), (std::vector<std::string>{"show LevelCompleted (14)", "show Gameover (5)"}));
}

TEST_F(RunPlay, TheResultDialogIsDroppedWithTheController) {
    StartPlaying();
    run->Gameover();
    // Ten steps are fewer than the wait, so the dialog is still due when the controller goes. The
    // 50 steps after that lead past the time at which it would have opened.
    Step(10);
    world.Destroy(run->Owner());
    Step(kOneSecond);
    EXPECT_TRUE(DialogsShown().empty());
}

TEST_F(RunPlay, ScoreRaisesTheBestScoreAsItGoesAndBestScoreCountsATie) {
    Level(0).bestScore = 30;
    StartPlaying();
    EXPECT_FALSE(run->HasBestScore());
    run->AddScore(20);
    EXPECT_EQ(Level(0).bestScore, 30);
    EXPECT_FALSE(run->HasBestScore());
    run->AddScore(10);
    EXPECT_TRUE(run->HasBestScore()) << "a tie with the old best";
    run->AddScore(5);
    EXPECT_EQ(Level(0).bestScore, 35);
    // The quest holds the run's total of 35 and not the sum of the totals on the way, 20 + 30 +
    // 35.
    EXPECT_EQ(QuestAmount(kScoreReachQuest), 35);
}

TEST_F(RunPlay, AtTheLargestNumbersTheContentMayHoldTheLastLevelsScoreAddsUpExactly) {
    // The last level a list may hold, its largest goal, and a flight whose line crosses as many
    // platforms of the largest bonus as a flight can.
    constexpr int kLast = ContentBounds::kMaxLevels - 1;
    // The entries share one definition, so the goal set on it below holds for the last level too.
    levels->levels.assign(ContentBounds::kMaxLevels, {level});
    // The saved data needs an entry for each level as well, because the run writes its best score
    // at index kLast.
    data->levelDatas.resize(ContentBounds::kMaxLevels);
    data->levelDatas[kLast].isUnlocked = true;
    data->curLevelId = kLast;
    level->scoreRequired = ContentBounds::kMaxScoreRequired;
    StartPlaying();
    ASSERT_TRUE(StepUntil([&] { return !Events("landing").empty(); }));
    // The first landing may already have scored, so its share is subtracted below and not taken to
    // be 0.
    const int landed = run->Score();

    for (int id = 0; id < ContentBounds::kMaxPlatformsPerFlight; ++id) {
        // The platforms stand side by side at the player's height, 0.01 apart from x = -3, so one
        // pass of the line takes them all. Ids from 100 up keep clear of those the run has placed.
        Platform& platform =
            PlacePlatform({-3.0f + 0.01f * static_cast<float>(id), PlayerPosition().y}, 100 + id);
        platform.minScore = ContentBounds::kMaxBonus;
        platform.maxScore = ContentBounds::kMaxBonus;
        // Equal ends leave one possible bonus, and Init has to follow them for the new values to
        // count.
        platform.Init();
        ASSERT_EQ(platform.ScoreBonus(), ContentBounds::kMaxWorth);
    }
    Line().Dectect();
    ASSERT_EQ(Line().Score(), ContentBounds::kMaxScoreStep);

    // Takes the score to one point below the goal, where the run is still Playing, and then adds
    // the largest single step. The expected total is therefore the goal, less 1, plus
    // kMaxScoreStep.
    const int shortOfTheGoal = ContentBounds::kMaxScoreRequired - 1 - landed;
    run->AddScore(shortOfTheGoal);
    ASSERT_EQ(run->state, GameState::Playing);
    run->AddScore(Line().Score());
    EXPECT_EQ(run->Score(), ContentBounds::kMaxLevelRunScore);
    EXPECT_EQ(Level(kLast).bestScore, ContentBounds::kMaxLevelRunScore);
    EXPECT_EQ(QuestAmount(kScoreReachQuest), ContentBounds::kMaxLevelRunScore);
}

TEST_F(RunPlay, ScoreBeforePlayIsDroppedWithoutATrace) {
    StartRun();
    run->AddScore(40);
    EXPECT_EQ(run->Score(), 0);
    EXPECT_TRUE(Events("score").empty());
    EXPECT_EQ(Level(0).bestScore, 0);
}

struct StarsCase {
    // A goal of 0 has no shares to measure: a score of 0 then earns no star and a score of 5 earns
    // three.
    int scoreRequired;
    int score;
    int stars;
};

class RunStars : public RunScene, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(RunStars, StarsFollowTheScoreAsAShareOfTheGoal) {
    level->scoreRequired = GetParam().scoreRequired;
    StartRun();
    run->state = GameState::Playing; // no goal check yet: the check would end the run first
    run->AddScore(GetParam().score);
    EXPECT_EQ(run->Stars(), GetParam().stars);
    EXPECT_EQ(Level(0).stars, GetParam().stars);
}

// Rates 0.9 and 0.6: one star at 40 % of the goal, two at 60 %, three at 90 %.
INSTANTIATE_TEST_SUITE_P(Shares, RunStars,
                         ::testing::Values(StarsCase{100, 39, 0}, StarsCase{100, 40, 1},
                                           StarsCase{100, 59, 1}, StarsCase{100, 60, 2},
                                           StarsCase{100, 89, 2}, StarsCase{100, 90, 3},
                                           StarsCase{100, 250, 3}, StarsCase{0, 0, 0}, StarsCase{0, 5, 3}),
                         [](const ::testing::TestParamInfo<StarsCase>& info) {
                             // Test names may hold letters, digits and underscores and must
                             // differ, so a second row with the same goal and score would clash
                             // with the first.
                             return "Goal" + std::to_string(info.param.scoreRequired) + "Score" +
                                    std::to_string(info.param.score);
                         });

TEST_F(RunPlay, NewStarsReplaceTheLevelsCountInTheStarQuestsAndStayAfterGameover) {
    // The saved stars and the quest's amount start out in agreement at 1, as after an earlier run
    // that earned one star.
    Level(0).stars = 1;
    data->questDatas[kStarsQuest].amount = 1;
    // The meter joins the gui before play starts, so it is there when the first score comes in.
    world.Build([&] {
        eng::GameObject& meter = world.CreateObject("Meter");
        ImageFilled& fill = meter.AddComponent<ImageFilled>();
        fill.filledImg = &meter.AddComponent<eng::UIImage>();
        gui->meterFilled = &fill;
        ScoreMeterBar& bar = meter.AddComponent<ScoreMeterBar>();
        for (int i = 0; i < 3; ++i) {
            bar.starImgs.emplace_back(&world.CreateObject("Star").AddComponent<eng::UIImage>());
        }
        gui->meterBar = &bar;
    });
    StartPlaying();
    // With a goal of 100, 50 lies between the 40 % and 60 % marks and earns one star; the next 20
    // make 70, which earns two and fills the meter to 0.7.
    run->AddScore(50);
    EXPECT_EQ(QuestAmount(kStarsQuest), 1) << "one star again: nothing new";
    run->AddScore(20);
    EXPECT_EQ(run->Stars(), 2);
    EXPECT_EQ(QuestAmount(kStarsQuest), 2) << "−1 then +2";
    EXPECT_FLOAT_EQ(gui->meterFilled->Fill(), 0.7f);
    EXPECT_EQ(gui->meterBar->LastStar(), 2);
    // Dying keeps the stars already earned but does not pass the level.
    ThePlayer().Die();
    EXPECT_EQ(Level(0).stars, 2);
    EXPECT_FALSE(Level(0).isPassed);
}

TEST_F(RunPlay, DefeatedEnemiesCountForTheKillQuests) {
    StartPlaying();
    WorldRun* worldRun = WorldRun::Current();
    ASSERT_EQ(worldRun, run);
    // Reported through the WorldRun pointer, which shows that a kill can be counted without
    // knowing the GameManager.
    worldRun->ReportEnemyKill();
    EXPECT_EQ(QuestAmount(kEnemyKillQuest), 1);
    EXPECT_EQ(Events("enemy_killed").size(), 1u);
    world.Destroy(run->Owner());
    Step();
    EXPECT_EQ(WorldRun::Current(), nullptr) << "a gone controller is no run";
}

} // namespace
} // namespace Torvik::Aeloria::test
