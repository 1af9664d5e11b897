/*
 * Drives a GUIManager directly and checks the texts and visibility it produces for the counters,
 * the score pop and the play button. The fixture tests advance game time in small steps, because
 * the pop disappears on a delay and the checks sit just before and after it. The last two tests
 * build worlds of their own, one without widgets and one with a GameManager whose events the GUI
 * has to follow.
 */
#include "GUIManagerFixture.h"

#include "engine/core/Time.h"
#include "game/run/GameManager.h"

namespace Torvik::Aeloria::test {
namespace {

using GUIManagerTest = GUIManagerFixture;

TEST_F(GUIManagerTest, CountersShowAtLeastFiveDigits) {
    EXPECT_EQ(TextOf("CoinText"), "00000") << "as laid out";
    EXPECT_EQ(TextOf("ScoreText"), "00000");
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "00000"}, {7, "00007"}, {12345, "12345"}, {123456, "123456"}};
    for (const auto& c : cases) {
        gui->UpdateCoin(c.value);
        // The score gets one more than the coins, so a score written into the coin text would fail
        // the check below.
        gui->UpdateScore(c.value + 1);
        EXPECT_EQ(TextOf("CoinText"), c.shown) << c.value;
        EXPECT_EQ(gui->CoinText(), c.shown);
        // Compares the length alone: 1 gives max(5, 1) = 5 characters, 123457 gives 6.
        EXPECT_EQ(TextOf("ScoreText").size(), std::max<std::size_t>(5, std::to_string(c.value + 1).size()));
        EXPECT_EQ(gui->ScoreText(), TextOf("ScoreText"));
    }
}

TEST_F(GUIManagerTest, TheScorePopShowsThePointsInOpaqueWhite) {
    eng::UIText& pop = *gui->scoreAnimTxt;
    EXPECT_FALSE(pop.Owner().ActiveSelf()) << "hidden while no pop shows";
    // Red with zero alpha is set first, so the white expected below can come from nowhere but the
    // update itself.
    pop.color = eng::Color{1.0f, 0.0f, 0.0f, 0.0f};
    gui->UpdateScoreAnimTxt(5);
    EXPECT_TRUE(pop.Owner().ActiveSelf());
    EXPECT_EQ(pop.text, "+005");
    EXPECT_EQ(pop.color, eng::Color::White());
    gui->UpdateScoreAnimTxt(1234);
    EXPECT_EQ(pop.text, "+1234");
}

TEST_F(GUIManagerTest, TheScorePopHidesHalfASecondOfGameTimeLaterOnceForHidesMeanwhile) {
    const eng::GameObject& pop = gui->scoreAnimTxt->Owner();
    gui->UpdateScoreAnimTxt(12);
    gui->HideScoreAnimTxt();
    Step(0.3);
    gui->HideScoreAnimTxt(); // already pending: not scheduled again
    Step(0.15);
    EXPECT_TRUE(pop.ActiveSelf()) << "0.45 s";
    Step(0.1);
    EXPECT_FALSE(pop.ActiveSelf()) << "0.55 s";
    EXPECT_FALSE(gui->IsScoreAnimShown());

    // A pop shown again after the hide stays: the second call scheduled nothing.
    gui->UpdateScoreAnimTxt(20);
    // Had the hide at 0.3 s been queued too, it would fire at 0.8 s. This step runs from 0.55 s to
    // 1.05 s and would catch it.
    Step(0.5);
    EXPECT_TRUE(pop.ActiveSelf());

    // Paused, the hide waits.
    gui->HideScoreAnimTxt();
    world.SetTimeScale(0.0f);
    // A full second at time scale zero uses up none of the half-second delay, so the pop still
    // needs the 0.55 s that follow.
    Step(1.0);
    EXPECT_TRUE(pop.ActiveSelf());
    world.SetTimeScale(1.0f);
    Step(0.55);
    EXPECT_FALSE(pop.ActiveSelf());
}

TEST_F(GUIManagerTest, APopShownWhileAHideIsPendingIsHiddenByIt) {
    gui->UpdateScoreAnimTxt(3);
    gui->HideScoreAnimTxt();
    Step(0.3);
    gui->UpdateScoreAnimTxt(9);
    // The hide asked for at 0 s falls due at 0.5 s, although the second pop is then just 0.2 s
    // old: showing a pop does not cancel a pending hide.
    Step(0.25);
    EXPECT_FALSE(gui->scoreAnimTxt->Owner().ActiveSelf());
}

TEST_F(GUIManagerTest, ThePlayButtonShowsOnRequest) {
    EXPECT_FALSE(gui->playBtn->ActiveSelf());
    gui->ShowPlayBtn();
    EXPECT_TRUE(gui->playBtn->ActiveSelf());
    EXPECT_TRUE(gui->IsPlayBtnShown());
}

TEST(GUIManagerWithoutWidgets, KeepsTheTextsAndLeavesTheMissingWidgetsOut) {
    eng::World world;
    GUIManager* gui = nullptr;
    world.Build([&] { gui = &world.CreateObject("GUIManager").AddComponent<GUIManager>(); });
    gui->UpdateScore(42);
    gui->UpdateCoin(3);
    gui->UpdateScoreAnimTxt(5);
    gui->ShowPlayBtn();
    gui->HideScoreAnimTxt();
    // Frames run on so that anything the hide call scheduled meets the missing widget.
    for (int i = 0; i < 40; ++i) {
        world.RunFrame(eng::Time::kFixedDeltaTime);
    }
    EXPECT_EQ(gui->ScoreText(), "00042");
    EXPECT_EQ(gui->CoinText(), "00003");
    EXPECT_EQ(gui->ScoreAnimText(), "+005");
    EXPECT_FALSE(gui->IsScoreAnimShown());
    // No button object exists to ask, so the answer has to come from the manager's own state.
    EXPECT_TRUE(gui->IsPlayBtnShown());
}

TEST(GUIManagerListening, FollowsTheRunWhicheverWakesFirstAndLetsGoWhenDestroyed) {
    for (const bool hudFirst : {true, false}) {
        SCOPED_TRACE(hudFirst ? "the HUD wakes first" : "the run wakes first");
        eng::World world;
        GUIManager* gui = nullptr;
        GameManager* run = nullptr;
        world.Build([&] {
            if (hudFirst) {
                gui = &world.CreateObject("GUIManager").AddComponent<GUIManager>();
            }
            run = &world.CreateObject("GameManager").AddComponent<GameManager>();
            if (!hudFirst) {
                gui = &world.CreateObject("GUIManager").AddComponent<GUIManager>();
            }
        });
        // The events are raised after one full frame, so listening is required by then and not
        // already at creation.
        world.RunFrame(eng::Time::kFixedDeltaTime);
        run->onCoinsChanged.Invoke(7);
        run->onScoreChanged.Invoke(42);
        run->onReadyToPlay.Invoke();
        EXPECT_EQ(gui->CoinText(), "00007");
        EXPECT_EQ(gui->ScoreText(), "00042");
        EXPECT_TRUE(gui->IsPlayBtnShown());

        world.Destroy(gui->Owner());
        world.RunFrame(eng::Time::kFixedDeltaTime);
        EXPECT_FALSE(run->onCoinsChanged.HasListeners());
        run->onCoinsChanged.Invoke(8); // nobody left to draw it
    }
}

} // namespace
} // namespace Torvik::Aeloria::test
