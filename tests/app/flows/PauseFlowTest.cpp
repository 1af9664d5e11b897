/*
 * Plays pauses from the back key, the pause button, the background and a phone turned sideways,
 * and checks how each run goes on or is left. The scripts wait for dialogs and the count-down,
 * while the checks read the trace: pause reasons, resumes, dialogs and loaded scenes. A shared
 * helper compares every resume with the count-down events before it. Tests that play several cases
 * empty the data folder between them, so that each begins as a first launch.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/dialogs/DialogDB.h"
#include "game/run/GameManager.h"

namespace Torvik::Aeloria::test {
namespace {

using PauseFlowTest = FlowFixture;

/// Turns the phone sideways on the D key and upright again on the A key: a headless run has no
/// phone to turn.
class PhoneTurner : public eng::Component {
protected:
    // Changes the screen's shape for the whole process; the fixture's destructor fits it back for
    // later tests.
    void Update() override {
        const eng::Input* input = GetWorld().FindService<eng::Input>();
        if (input && input->GetKeyDown(eng::Key::D)) {
            eng::Screen::FitOutput(2532, 1170);
        }
        if (input && input->GetKeyDown(eng::Key::A)) {
            eng::Screen::FitOutput(1170, 2532);
        }
    }
};

/// The count-down after a resume: shown, gone, and the run going on.
const std::string kCountdownPasses = R"({"waitFor": "ResumeCountdown"}
{"waitFor": "ResumeCountdown", "gone": true, "timeout": 4}
)";

/// Every resume into a run in play comes right after a count of 3, 2, 1, all at the resume's
/// moment of game time: time stands still while it counts. A resume back to the play button,
/// where nothing moves, comes without one.
void ExpectResumes(const FlowRun& run, std::size_t counted, std::size_t straight) {
    // Holds the counts seen since the last counted resume, including those of a count-down that
    // another pause broke off.
    std::vector<eng::Json> counts;
    std::size_t seenCounted = 0;
    std::size_t seenStraight = 0;
    for (const eng::Json& line : run.trace) {
        const std::string event = line.value("event", "");
        if (event == "countdown") {
            // A resume without the field is taken as a counted one, so it must have its three
            // counts; only an explicit false takes this branch.
            counts.push_back(line);
        } else if (event == "resume" && !line.value("countdown", true)) {
            ++seenStraight;
            EXPECT_TRUE(counts.empty()) << "a count-down led back to the play button";
        } else if (event == "resume") {
            ++seenCounted;
            // A failure here leaves only this helper, not the test that called it, and guards the
            // index arithmetic below from going under zero.
            ASSERT_GE(counts.size(), 3u);
            for (std::size_t n = 0; n < 3; ++n) {
                // Takes the last three, as a broken count-down may have left some before them:
                // with 3, 3, 2, 1 collected, the indices are 1, 2 and 3, and the first 3 is
                // skipped.
                const eng::Json& count = counts[counts.size() - 3 + n];
                EXPECT_EQ(count.at("count"), 3 - static_cast<int>(n));
                EXPECT_EQ(count.at("t"), line.at("t")) << "game time moved during a count-down";
            }
            // The next counted resume needs a count of its own, and a straight one must find none.
            counts.clear();
        }
    }
    EXPECT_EQ(seenCounted, counted);
    EXPECT_EQ(seenStraight, straight);
}

TEST_F(PauseFlowTest, TheBackKeyPausesARunAndEveryResumeIntoPlayCountsDown) {
    // Starts as Gameover so that the final check passes only with a state read from the running
    // game.
    GameState endState = GameState::Gameover;
    const FlowRun run = Play(kToPlayButton + R"(
{"key": "Back"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
{"key": "Back"}
{"waitFor": "PauseDialog", "gone": true}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"wait": 0.3}
{"key": "Back"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
{"tap": "PauseResume"}
{"waitFor": "ResumeCountdown"}
{"key": "Back"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
{"tap": "PauseResume"}
)" + kCountdownPasses + R"(
{"wait": 0.2}
{"tap": "PauseButton"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
{"tap": "PauseLevels"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"key": "Back"}
{"waitFor": "LevelDialog", "gone": true}
)" + kCountdownPasses + R"(
{"quit": true})",
                             [&](GameApp&) { endState = GameManager::Ins()->state; });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("pause", "reason"), (std::vector<std::string>{"back", "back", "back", "button"}))
        << "in Starting, in Playing and during a count-down alike";
    // Four pauses but three resumes: back to the play button without a count, then after the
    // second of two count-downs, since the back key broke off the first, and at last after the
    // level selection closes.
    ExpectResumes(run, 2, 1);
    EXPECT_EQ(run.Values("dialog_closed", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "ChoseControl (13)", "Pause (4)", "Pause (4)",
                                        "Pause (4)", "Pause (4)", "LevelSelection (0)"}));
    EXPECT_EQ(endState, GameState::Playing) << "the run goes on after the level selection closes";
}

TEST_F(PauseFlowTest, GoingToTheBackgroundPausesALiveRunAndComingBackWaits) {
    // The waits after coming to the foreground show that the pause dialog stays until it is
    // tapped. The last pause is never resumed, so four pauses leave one straight and one counted
    // resume.
    const FlowRun run = Play(kToPlayButton + R"(
{"app": "background"}
{"waitFor": "PauseDialog"}
{"app": "foreground"}
{"wait": 1.5}
{"waitFor": "PauseDialog"}
{"tap": "PauseResume"}
{"waitFor": "PauseDialog", "gone": true}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"wait": 0.3}
{"app": "background"}
{"waitFor": "PauseDialog"}
{"app": "foreground"}
{"wait": 0.3}
{"tap": "PauseResume"}
{"waitFor": "ResumeCountdown"}
{"app": "background"}
{"waitFor": "PauseDialog"}
{"app": "foreground"}
{"wait": 0.3}
{"tap": "PauseResume"}
)" + kCountdownPasses + R"(
{"wait": 0.3}
{"app": "background"}
{"wait": 0.5}
{"app": "foreground"}
{"wait": 1.0}
{"waitFor": "PauseDialog"}
{"quit": true})");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Values("pause", "reason"),
              (std::vector<std::string>{"background", "background", "background", "background"}))
        << "on the play button, while playing, during the count-down, while playing";
    EXPECT_EQ(run.Values("app", "state"),
              (std::vector<std::string>{"background", "foreground", "background", "foreground", "background",
                                        "foreground", "background", "foreground"}));
    ExpectResumes(run, 1, 1);
    // Pausing and resuming add no state of their own: the run enters Starting and Playing once
    // each, however often it is interrupted.
    EXPECT_EQ(run.Values("run_state", "state"), (std::vector<std::string>{"Starting", "Playing"}));
}

TEST_F(PauseFlowTest, InTheMenuAndOverADialogAnInterruptionOpensNothing) {
    // Interrupts twice, once in the bare menu and once with the control choice open, which must
    // still be there half a second later.
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"app": "background"}
{"app": "foreground"}
{"tap": "LevelButton"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"}
{"waitFor": "ChoseControlDialog"}
{"app": "background"}
{"app": "foreground"}
{"wait": 0.5}
{"waitFor": "ChoseControlDialog"}
{"quit": true})");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Events("pause").empty());
    // Each dialog is listed once, so the interruption neither opened another one nor showed the
    // control choice a second time.
    EXPECT_EQ(run.Values("dialog_shown", "kind"),
              (std::vector<std::string>{"LevelSelection (0)", "ChoseControl (13)"}));
}

// GiftButton belongs to the menu, so waiting for it at the end of each script proves the arrival
// there. In the last case the back key goes home from the level selection too, instead of
// returning to the completed level beneath it.
TEST_F(PauseFlowTest, TheBackKeyOnARunsEndGoesHomeAsItsHomeButtonDoes) {
    struct Case {
        const char* what;
        std::string script;
        std::function<void(GameApp&)> setUp;
    };
    const Case cases[] = {
        {"level completed", kToPlayButton + R"(
{"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.5}
{"key": "Back"}
{"waitFor": "GiftButton"}
{"quit": true})",
         GoalMetAtOnce},
        {"game over",
         kToPlayButton + R"(
{"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": "GameoverDialog", "timeout": 30}
{"release": "LeftControl"}
{"wait": 0.5}
{"key": "Back"}
{"waitFor": "GiftButton"}
{"quit": true})",
         {}},
        {"level selection over a completed level", kToPlayButton + R"(
{"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.5}
{"tap": "CompletedLevels"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"key": "Back"}
{"waitFor": "GiftButton"}
{"quit": true})",
         GoalMetAtOnce},
    };
    for (const Case& c : cases) {
        const FlowRun run = Play(c.script, {}, c.setUp);
        ASSERT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(run.Values("scene_loaded", "name"), (std::vector<std::string>{"Menu", "Gameplay", "Menu"}))
            << c.what;
        // Every script expects the control choice, which a launch on the previous case's data
        // would skip, leaving the script waiting. The game is already gone here, as it lives only
        // inside Play.
        std::filesystem::remove_all(dataDir);
    }
}

// Plays four ways out of a run against two interruptions, eight runs in all. Each must end in the
// expected scene with no added pause, no dialog open and game time running.
TEST_F(PauseFlowTest, NothingPausesARunOnceItIsLeft) {
    // Each way out of a run starts a fade; the interruption lands inside it.
    const std::string toPause = kToPlayButton + R"(
{"tap": "PlayButton"}
{"wait": 0.3}
{"tap": "PauseButton"}
{"waitFor": "PauseDialog"}
{"wait": 0.3}
)";
    struct Leaving {
        const char* what;
        std::string script;
        const char* nextScene;
        // Pauses the script makes itself on its way out: 1 where it leaves through the pause
        // dialog, 0 for the completed level, which it reaches without pausing.
        std::size_t pausesBefore;
        std::function<void(GameApp&)> setUp;
    };
    const Leaving leavings[] = {
        {"home", toPause + R"({"tap": "PauseHome"})", "Menu", 1, {}},
        {"replay", toPause + R"({"tap": "PauseReplay"})", "Gameplay", 1, {}},
        {"a level picked",
         toPause + R"({"tap": "PauseLevels"}
{"waitFor": "LevelDialog"}
{"wait": 0.5}
{"tap": "Level1"})",
         "Gameplay",
         1,
         {}},
        {"next", kToPlayButton + R"(
{"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.5}
{"tap": "CompletedNext"})",
         "Gameplay", 0, GoalMetAtOnce},
    };
    const std::pair<const char*, std::string> interruptions[] = {
        {"back", R"({"key": "Back"})"},
        {"background", R"({"app": "background"}
{"app": "foreground"})"},
    };
    for (const Leaving& leaving : leavings) {
        for (const auto& [how, interruption] : interruptions) {
            const std::string what = std::string(leaving.what) + ", then " + how;
            // Both locals start at values the checks reject, so they pass only after the
            // inspection has run.
            float timeScale = 0.0f;
            bool dialogOpen = true;
            // The leaving scripts end without a line break, hence the added ones, as the script
            // holds one step per line. The 0.1 s wait puts the interruption after the fade's
            // start, and 1.5 s more lets the fade end.
            const FlowRun run = Play(
                leaving.script + "\n" + R"({"wait": 0.1})" + "\n" + interruption + R"(
{"wait": 1.5}
{"quit": true})",
                [&](GameApp& game) {
                    timeScale = game.GetWorld().TimeScale();
                    const Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
                    dialogOpen = dialogs && dialogs->IsShowing();
                },
                leaving.setUp);
            ASSERT_EQ(run.exitCode, 0) << what;
            EXPECT_EQ(run.Events("pause").size(), leaving.pausesBefore) << what;
            const std::vector<std::string> scenes = run.Values("scene_loaded", "name");
            // The count is needed beside the last name: for a replay the second and third scenes
            // are both Gameplay, so a load that never came would otherwise go unnoticed.
            ASSERT_EQ(scenes.size(), 3u) << what << ": the fade never ended";
            EXPECT_EQ(scenes.back(), leaving.nextScene) << what;
            EXPECT_EQ(timeScale, 1.0f) << what << ": game time stopped";
            EXPECT_FALSE(dialogOpen) << what;
            std::filesystem::remove_all(dataDir);
        }
    }
}

TEST_F(PauseFlowTest, TurningThePhoneSidewaysPausesTheRunUntilThePlayerResumes) {
    const FlowRun run = Play(kToPlayButton + R"(
{"tap": "PlayButton"}
{"wait": 0.3}
{"key": "D"}
{"waitFor": "TurnUprightMessage"}
{"wait": 1.0}
{"key": "A"}
{"waitFor": "TurnUprightMessage", "gone": true}
{"wait": 1.0}
{"waitFor": "PauseDialog"}
{"tap": "PauseResume"}
)" + kCountdownPasses + R"(
{"quit": true})",
                             {}, [&](GameApp& game) {
                                 // The object is made while the menu is loaded and has to survive
                                 // the change to the gameplay scene, or nothing would answer the D
                                 // and A keys there.
                                 eng::GameObject& turner = game.GetWorld().CreateObject("PhoneTurner");
                                 turner.AddComponent<PhoneTurner>();
                                 game.GetWorld().DontDestroyOnLoad(turner);
                             });
    ASSERT_EQ(run.exitCode, 0);
    // A single entry shows that turning back upright neither pauses again nor gives another
    // reason.
    EXPECT_EQ(run.Values("pause", "reason"), std::vector<std::string>{"landscape"});
    EXPECT_EQ(run.Events("resume").size(), 1u) << "upright again, the run waits for the tap";
}

TEST_F(PauseFlowTest, TheBackKeyInTheMenuStillAsksToQuit) {
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"wait": 0.3}
{"key": "Back"}
{"waitFor": "QuitGameDialog"}
{"wait": 0.3}
{"key": "Back"}
{"waitFor": "QuitGameDialog", "gone": true}
{"quit": true})");
    ASSERT_EQ(run.exitCode, 0);
    // The second Back closes the question without opening it anew, so it is listed only once.
    EXPECT_EQ(run.Values("dialog_shown", "kind"), std::vector<std::string>{"QuitGame (7)"});
}

} // namespace
} // namespace Torvik::Aeloria::test
