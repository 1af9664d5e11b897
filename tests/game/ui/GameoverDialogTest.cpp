/*
 * Plays runs to a given score, opens a result dialog and checks its texts, stars, sounds and
 * buttons. A shared fixture supplies scenes, dialog templates and an audio service that keeps a
 * journal, from which the tests read the clips played. A table covers the combinations of score
 * and previous best, and single tests cover the endless run, a missing level record and where the
 * buttons lead. Stars light up over several frames, so those tests step the world and reach the
 * dialog through handles that go empty if it closes.
 */
#include "game/ui/GameoverDialog.h"

#include "app/AppContext.h"
#include "app/dialogs/DialogTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/player/RunScene.h"
#include "game/ui/LevelCompletedDialog.h"
#include "game/ui/LevelDialog.h"
#include "game/ui/StarFill.h"

#include <algorithm>

namespace Torvik::Aeloria::test {
namespace {

/// A run on the first of three levels (goal 100, two stars from 60 %, three from 90 %) with the
/// game's result dialogs and a silent, journalled audio controller.
class ResultRun : public RunScene {
protected:
    ResultRun() {
        // Empty scenes are enough here: the button tests look just at which scene name becomes
        // active.
        world.RegisterScene("Menu", [](eng::World&) {});
        world.RegisterScene("Gameplay", [](eng::World&) {});
        world.Build([this] {
            eng::GameObject& object = world.CreateObject("AudioController");
            audio = &object.AddComponent<AudioController>();
            audio->sfxAus = object.AddComponent<eng::AudioSource>();
            audio->win = eng::AudioClip::MakeSilent("win", 1.0);
            audio->lose = eng::AudioClip::MakeSilent("lose", 1.0);
            // The stars' sound comes from this clip, so the journal lists it as "chime".
            audio->coinReward = eng::AudioClip::MakeSilent("chime", 0.1);
        });
        dialogs->baseDialogs = DialogTemplates::Make(context);
    }

    /// Plays a run that scores `score` on a level whose best was `previousBest`, then opens
    /// the result dialog of `kind` as the run's end does; an empty handle (and a failure) when
    /// no such dialog opened.
    template <class D> eng::Ref<D> Finish(int previousBest, int score, Veilbox::DialogType kind) {
        // The old best has to be in place before any score is added, because the run raises this
        // same record while it scores.
        Level(0).bestScore = previousBest;
        StartPlaying();
        if (score > 0) {
            run->AddScore(score);
        }
        dialogs->Show(kind, Veilbox::ShowType::REPLACE_CURRENT);
        // The cast gives null both when nothing is showing and when another kind of dialog is. The
        // expectation does not stop the test, so callers assert on the returned handle before
        // using it.
        D* dialog = dynamic_cast<D*>(dialogs->current.Get());
        EXPECT_NE(dialog, nullptr) << "the result dialog did not open";
        return dialog;
    }

    // Clip names in the order they were played, which lets a test check that the result sound
    // comes before the chimes.
    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        for (const auto& play : sound.Journal()) {
            clips.push_back(play.clip);
        }
        return clips;
    }

    // Members are initialised before the constructor body runs, so the audio service is already in
    // the world when the body adds the AudioController and its source.
    eng::Audio& sound = world.AddService<eng::Audio>(eng::Audio::Mode::Silent);
    AppContext context;
    AudioController* audio = nullptr;
};

// One row of the table: the level's best before the run, the score made, and what the dialog must
// show. `stars` holds the lights after the filling has ended, and `sound` is the clip expected
// before any chime.
struct RunCase {
    int previousBest;
    int score;
    const char* scoreText;
    const char* bestText;
    const char* label;
    std::vector<bool> stars;
    const char* sound;
};

class GameoverRuns : public ResultRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GameoverRuns, ShowTheScoreTheBestScoreTheStarsAndTheSound) {
    const RunCase& c = GetParam();
    const eng::Ref<GameoverDialog> shown =
        Finish<GameoverDialog>(c.previousBest, c.score, Veilbox::DialogType::Gameover);
    ASSERT_TRUE(shown);
    const GameoverDialog& dialog = *shown;
    EXPECT_EQ(dialog.texts.currentScoreTxt->text, c.scoreText);
    EXPECT_EQ(dialog.texts.bestScoreTxt->text, c.bestText);
    EXPECT_EQ(dialog.texts.curScoreLabelTxt->text, c.label);
    // Read through the handle: the frames below must not have closed the dialog.
    const auto lit = [&shown] {
        std::vector<bool> lights;
        // A closed dialog gives an empty list, which matches no row's three flags, so the
        // comparison fails without touching a destroyed object.
        if (!shown) {
            return lights;
        }
        for (const auto& star : shown->starImgs) {
            lights.push_back(star->Image() == shown->activeStarSp);
        }
        return lights;
    };
    EXPECT_EQ(lit(), std::vector<bool>(3, false)) << "the stars fill in one by one";
    // Converted to std::string because comparing two `const char*` would compare addresses. The
    // light ray has to show in exactly the rows with the new-best label.
    const bool best = std::string(c.label) == "New Best Score";
    EXPECT_EQ(dialog.lightRay->ActiveSelf(), best);
    EXPECT_EQ(Played(), std::vector<std::string>{c.sound});
    // Under the second after which a run that reached its goal opens its own dialog.
    Step(48);
    EXPECT_EQ(lit(), c.stars);
    // The result clip comes first, then one chime per lit star: a score of 70 lights two, giving
    // "lose", "chime", "chime".
    std::vector<std::string> sounds{c.sound};
    sounds.insert(sounds.end(), static_cast<std::size_t>(std::count(c.stars.begin(), c.stars.end(), true)),
                  "chime");
    EXPECT_EQ(Played(), sounds) << "a chime for each star";
}

// With the goal at 100, a score of 42 lights one star, 70 lights two (from 60) and 123456 all
// three (from 90), while 7 lights none. Equalling the old best is enough for a new best, as 7
// against 7 shows, but 0 against 0 is not.
INSTANTIATE_TEST_SUITE_P(
    Table, GameoverRuns,
    ::testing::Values(
        // Nothing scored on a level never scored: no best to beat.
        RunCase{0, 0, "00000", "Best Score :00000", "Your Score", {false, false, false}, "lose"},
        // The run raises the level's best as it scores, so beating it reads as a new best.
        RunCase{0, 42, "00042", "Best Score :00042", "New Best Score", {true, false, false}, "win"},
        RunCase{7, 7, "00007", "Best Score :00007", "New Best Score", {false, false, false}, "win"},
        RunCase{100, 70, "00070", "Best Score :00100", "Your Score", {true, true, false}, "lose"},
        RunCase{0, 123456, "123456", "Best Score :123456", "New Best Score", {true, true, true}, "win"}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
        // Test names must be unique and made of letters and digits, so two rows may not share both
        // previous best and score. The second row becomes "Best0Score42".
        return "Best" + std::to_string(info.param.previousBest) + "Score" + std::to_string(info.param.score);
    });

TEST_F(ResultRun, AnEndlessRunShowsItsHeightTheBestHeightAndItsCoinsButNoStars) {
    EndlessCurve curve;
    curve.points.push_back({0.0f, {2.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1}});
    ChooseEndless(curve);
    data->endlessBestHeight = 3;
    StartPlaying();
    const eng::Vec2 start = PlayerPosition();
    // Puts the player 12.5 above its start; the dialog drops the fraction and shows 12 m. The step
    // after it lets the run take in the new position.
    Throw({start.x, start.y + 12.5f}, {0.0f, 0.0f});
    Step();
    run->AddCoin(4);
    run->Gameover();
    dialogs->Show(Veilbox::DialogType::Gameover, Veilbox::ShowType::REPLACE_CURRENT);
    const auto* shown = dynamic_cast<GameoverDialog*>(dialogs->current.Get());
    ASSERT_NE(shown, nullptr);
    const GameoverDialog& dialog = *shown;
    EXPECT_EQ(dialog.texts.currentScoreTxt->text, "12 m");
    // The stored best of 3 has already become 12 when the dialog reads it, so both lines show the
    // same height and the label announces a new best.
    EXPECT_EQ(dialog.texts.bestScoreTxt->text, "Best Height : 12 m");
    EXPECT_EQ(dialog.texts.curScoreLabelTxt->text, "New Best Height");
    ASSERT_TRUE(dialog.runCoinsTxt);
    EXPECT_TRUE(dialog.runCoinsTxt->Owner().ActiveSelf());
    EXPECT_EQ(dialog.runCoinsTxt->text, "Coins +4");
    for (const auto& star : dialog.starImgs) {
        // Endless runs have no stars to earn, so the marks are switched off, not merely left
        // unlit.
        EXPECT_FALSE(star->Owner().ActiveSelf());
    }
    EXPECT_TRUE(dialog.lightRay->ActiveSelf());
    EXPECT_EQ(Played(), std::vector<std::string>{"win"});
}

TEST_F(ResultRun, ALevelRunHidesTheEndlessCoinLine) {
    const eng::Ref<GameoverDialog> dialog = Finish<GameoverDialog>(0, 10, Veilbox::DialogType::Gameover);
    ASSERT_TRUE(dialog && dialog->runCoinsTxt);
    EXPECT_FALSE(dialog->runCoinsTxt->Owner().ActiveSelf());
}

TEST_F(ResultRun, WithoutTheLevelsRecordOnlyTheScoreShows) {
    StartPlaying();
    run->AddScore(5);
    // There are three levels, so id 9 has no record. It is set after the scoring, which therefore
    // still happens on a valid level.
    data->curLevelId = 9;
    dialogs->Show(Veilbox::DialogType::Gameover, Veilbox::ShowType::REPLACE_CURRENT);
    const auto* shown = dynamic_cast<GameoverDialog*>(dialogs->current.Get());
    ASSERT_NE(shown, nullptr);
    const GameoverDialog& dialog = *shown;
    EXPECT_EQ(dialog.texts.currentScoreTxt->text, "00005");
    EXPECT_EQ(dialog.texts.bestScoreTxt->text, "Best Score :00000") << "the template's text stays";
    // Without a record there is no best to compare with, and neither the win nor the lose clip
    // plays.
    EXPECT_TRUE(Played().empty());
}

TEST_F(ResultRun, ResultButtonsLeaveTheRunOrOpenTheLevelsWithoutACloseButtonAfterALoss) {
    Finish<GameoverDialog>(0, 10, Veilbox::DialogType::Gameover);
    // Finish opens the dialog without ending the run, so the state is set by hand to put the level
    // dialog opened below in its after-a-loss form.
    run->state = GameState::Gameover;
    Step();
    eng::GameObject* levelsButton = world.FindObject("GameoverLevels");
    ASSERT_TRUE(levelsButton && levelsButton->GetComponent<eng::UIButton>());
    levelsButton->GetComponent<eng::UIButton>()->onClick.Invoke();
    const eng::Ref<LevelDialog> levelsDialog = dynamic_cast<LevelDialog*>(dialogs->current.Get());
    ASSERT_TRUE(levelsDialog);
    EXPECT_FALSE(levelsDialog->closeBtn->ActiveSelf());
    EXPECT_TRUE(levelsDialog->bottomBtns->ActiveSelf());
    // The levels took the result dialog's place; stacked on top of it, they would make two.
    EXPECT_EQ(dialogs->dialogs.size(), 1u);
    Step();
    eng::GameObject* homeButton = world.FindObject("LevelsHome");
    ASSERT_TRUE(homeButton && homeButton->GetComponent<eng::UIButton>());
    homeButton->GetComponent<eng::UIButton>()->onClick.Invoke();
    // The level dialog holds game time at zero while it shows, so leaving through Home has to
    // restore it. That happens in the click itself, while the scene changes during the next step.
    EXPECT_EQ(world.TimeScale(), 1.0f);
    Step();
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
}

TEST_F(ResultRun, LevelCompletedShowsTheScoresAndAlwaysWins) {
    // 120 stays under the best of 500, so there is no new best, yet the win clip plays. The
    // game-over dialog plays "lose" for a score under its best.
    const eng::Ref<LevelCompletedDialog> dialog =
        Finish<LevelCompletedDialog>(500, 120, Veilbox::DialogType::LevelCompleted);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->texts.currentScoreTxt->text, "00120");
    EXPECT_EQ(dialog->texts.bestScoreTxt->text, "Best Score :00500");
    EXPECT_EQ(dialog->texts.curScoreLabelTxt->text, "Your Score");
    EXPECT_EQ(Played(), std::vector<std::string>{"win"});
}

// The level-completed dialog shows the stars the run earned, not a decorative one. (Scores stay
// under the goal here: a run that reaches it opens its own dialog a second later.)
TEST_F(ResultRun, LevelCompletedFillsInTheEarnedStarsAndNoneWhenNoneWereEarned) {
    // 95 passes the 90 needed for three stars without reaching the goal of 100.
    for (const auto& [score, stars] : {std::pair{95, 3}, std::pair{0, 0}}) {
        SCOPED_TRACE(score);
        const eng::Ref<LevelCompletedDialog> dialog =
            Finish<LevelCompletedDialog>(0, score, Veilbox::DialogType::LevelCompleted);
        ASSERT_TRUE(dialog);
        const eng::Ref<StarFill> fill = dialog->Owner().GetComponent<StarFill>();
        Step(48);
        ASSERT_TRUE(fill) << "the dialog closed while its stars filled in";
        EXPECT_EQ(fill->Lit(), stars);
        for (std::size_t i = 0; i < fill->marks.size(); ++i) {
            // Stars fill from the left: with three earned each mark is active, with none each
            // stays inactive. This ties the images to the count that Lit() reports.
            EXPECT_EQ(fill->marks[i]->Image(),
                      static_cast<int>(i) < stars ? fill->activeSp : fill->inactiveSp);
        }
        // The finished run is removed, with a step for it to go, before the next round's Finish
        // starts another.
        world.Destroy(run->Owner());
        Step();
    }
}

TEST_F(ResultRun, NextGoesToTheFollowingLevelOrHomeAfterTheLast) {
    struct Case {
        int level;
        int levelAfter;
        const char* from;
        const char* scene;
    };
    // Level ids run from 0 to 2. From 0, Next moves to 1 and loads Gameplay; from 2 the id stays
    // and Menu loads. Each case starts in the opposite scene, so a click that loads nothing cannot
    // pass.
    for (const Case c : {Case{0, 1, "Menu", "Gameplay"}, Case{2, 2, "Gameplay", "Menu"}}) {
        SCOPED_TRACE(c.level);
        data->curLevelId = c.level;
        world.LoadSceneNow(c.from);
        dialogs->ForgetAll();
        dialogs->Show(Veilbox::DialogType::LevelCompleted, Veilbox::ShowType::REPLACE_CURRENT);
        Step();
        world.FindObject("CompletedNext")->GetComponent<eng::UIButton>()->onClick.Invoke();
        // The click closes the dialog and moves the level id at once; the scene is checked after a
        // further step.
        EXPECT_FALSE(dialogs->IsShowing());
        EXPECT_EQ(data->curLevelId, c.levelAfter);
        Step();
        EXPECT_EQ(world.ActiveSceneName(), c.scene);
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
