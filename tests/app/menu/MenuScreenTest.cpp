/*
 * Boots the whole game on a scratch data folder, opens the menu scene and drives it frame by
 * frame. Tests act through the game's singletons, step some time and read the texts back from the
 * world by object name. Launch may be called again within a test to play a restart: the data
 * folder and the clock live on, while the app and its world are built anew. References into the
 * old game are dead after that and must be fetched again.
 */
#include "app/GameApp.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/CExtension.h"
#include "framework/TimerText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/data/GameData.h"
#include "game/ui/DialogScenes.h"
#include "game/ui/GiftController.h"
#include "game/ui/MainUI.h"
#include "game/ui/PopupDialog.h"
#include "game/ui/QuitGameDialog.h"
#include "game/ui/ScreenFader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

/// The whole game, headless, on a manual clock, stepped by hand from the menu scene.
class MenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel out of each other's
        // save data. Leftovers of an earlier process with the same id are removed before the
        // launch.
        folder =
            fs::temp_directory_path() / ("aeloria-menu-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Launch();
    }
    void TearDown() override {
        // The app goes first, so that nothing of it is still using the folder when it is deleted.
        app.reset();
        fs::remove_all(folder);
    }
    void Launch() {
        // The old game must be gone before the next one starts on the same data folder, so the two
        // never overlap.
        app.reset();
        CommandLineResult parsed = CommandLine::Parse(
            {"--headless", "--content", AELORIA_CONTENT_DIR, "--data-dir", folder.string()});
        ASSERT_TRUE(parsed.ShouldRun()) << parsed.message;
        app = std::make_unique<GameApp>(parsed.options);
        ASSERT_TRUE(app->Start());
        // The clock is set before the menu loads, so that the menu's objects start on the manual
        // time and not on the device's.
        World().SetClock(&clock);
        World().LoadSceneNow("Menu");
        Step(0.1);
    }
    eng::World& World() const { return app->GetWorld(); }
    void Step(double seconds) {
        // The small allowance keeps rounding from adding a frame: 0.1 s runs exactly 6 frames,
        // even when six sums of 1/60 end a hair below 0.1.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            World().RunFrame(kFrame);
        }
    }
    // Takes two frames, one with the key down and one with it up, so that the next call counts as
    // a new press.
    void PressBack() {
        eng::Input* input = World().FindService<eng::Input>();
        input->InjectKey(eng::Key::Back, true);
        World().RunFrame(kFrame);
        input->InjectKey(eng::Key::Back, false);
        World().RunFrame(kFrame);
    }
    std::string TextOf(const std::string& name) const {
        eng::GameObject* object = World().FindObject(name);
        const eng::UIText* text = object ? object->GetComponent<eng::UIText>() : nullptr;
        // A missing object or text gives a marker with its name, so a comparison fails with a
        // readable message instead of a crash.
        return text ? text->text : "<missing " + name + ">";
    }
    /// The menu's gift button, found afresh: a launch builds a new menu. Empty when none shows.
    eng::Ref<GiftController> Gift() const {
        eng::GameObject* button = World().FindObject("GiftButton");
        return button ? button->GetComponent<GiftController>() : nullptr;
    }
    Veilbox::DialogDB& Dialogs() const { return *Veilbox::DialogDB::Ins(); }

    fs::path folder;
    // Kept by the fixture and not by the app, so its time carries over a new Launch. Declared
    // before the app, which makes it outlive the world that holds its address.
    eng::ManualClock clock{1'700'000'000.0};
    std::unique_ptr<GameApp> app;
};

TEST_F(MenuScreenTest, TheFirstLaunchAndALaterOneBootTheSaveDataVolumesAndMusic) {
    GameData& data = *GameData::Ins();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(app->Store().GetInt("IsFirstTime", -1), 0);
    EXPECT_FLOAT_EQ(data.musicVol, 0.3f) << "the audio controller's defaults are taken over";
    EXPECT_FLOAT_EQ(data.soundVol, 1.0f);
    const auto& journal = World().FindService<eng::Audio>()->Journal();
    ASSERT_FALSE(journal.empty());
    // rfind with position 0 looks only at the start of the name, so this is a prefix test: any
    // clip beginning with menu_ will do.
    EXPECT_EQ(journal.back().clip.rfind("menu_", 0), 0u) << journal.back().clip;
    EXPECT_TRUE(journal.back().loop);
    EXPECT_EQ(TextOf("CoinCounterText"), "000");
    EXPECT_EQ(TextOf("BestScoreText"), "00000000");

    // Both values differ from those of a first launch, 0.3 and 0, so after the restart they can
    // only come from the save.
    data.musicVol = 0.5f;
    data.coin = 5;
    data.SaveData();
    Launch();
    // Asks for the instance again, because the reference taken above belonged to the game that
    // Launch replaced.
    EXPECT_FLOAT_EQ(GameData::Ins()->musicVol, 0.5f);
    EXPECT_EQ(TextOf("CoinCounterText"), "005");
    EXPECT_EQ(World().FindService<eng::Audio>()->Journal().back().clip.rfind("menu_", 0), 0u);
}

TEST_F(MenuScreenTest, CountersUseTheirFormats) {
    MainUI& menu = *MainUI::Ins();
    // The width is a minimum: 12345 is longer than three digits and stays whole, while 420 is
    // filled up to eight.
    GameData::Ins()->coin = 12345;
    menu.UpdateCoin();
    menu.UpdateBestScore(420);
    EXPECT_EQ(TextOf("CoinCounterText"), "12345");
    EXPECT_EQ(TextOf("BestScoreText"), "00000420");
}

TEST_F(MenuScreenTest, TheBackKeyAsksToQuitOnlyWhenNoDialogIsInFront) {
    Dialogs().Show(Veilbox::DialogType::RateUs, Veilbox::ShowType::NOT_SHOW_WHEN_OTHER_ACTIVE);
    Step(0.1);
    ASSERT_TRUE(Dialogs().IsShowing(Veilbox::DialogType::RateUs));
    PressBack();
    EXPECT_FALSE(Dialogs().IsShowing()) << "the press closed the rate dialog and asked nothing";
    PressBack();
    ASSERT_TRUE(Dialogs().IsShowing(Veilbox::DialogType::QuitGame));
    EXPECT_EQ(TextOf("Message"), "Do you really want to quit?");

    // The cast gives null when another dialog is in front, and the check below then stops the test
    // before the click.
    const eng::Ref<QuitGameDialog> quit = dynamic_cast<QuitGameDialog*>(Dialogs().current.Get());
    ASSERT_TRUE(quit);
    quit->OnNoClick();
    Step(0.1);
    EXPECT_FALSE(Dialogs().IsShowing());
    EXPECT_FALSE(World().IsQuitRequested());
    PressBack();
    const eng::Ref<QuitGameDialog> again = dynamic_cast<QuitGameDialog*>(Dialogs().current.Get());
    ASSERT_TRUE(again) << "the second press did not ask again";
    again->OnYesClick();
    // Saying yes only raises a request in the world; the test steps the frames itself, so nothing
    // ends here.
    EXPECT_TRUE(World().IsQuitRequested());
}

TEST_F(MenuScreenTest, TheFaderTakesOneChangeAtATimeAndUncoversAfterTheLoad) {
    // A scene with a single marker object, so that the arrival shows in the scene's name and in
    // its content.
    World().RegisterScene("Probe", [](eng::World& w) { w.CreateObject("ProbeMarker"); });
    ScreenFader& fader = *ScreenFader::Ins();
    DialogScenes::Load("Probe");
    Step(0.2);
    // Were this request queued instead of dropped, the menu would be the active scene at the end.
    // The fader itself must outlive the change of scene, as the same reference is used after it.
    DialogScenes::Load("Menu"); // within the fade: dropped
    EXPECT_TRUE(fader.IsLoading());
    Step(0.3);
    EXPECT_EQ(World().ActiveSceneName(), "Probe");
    EXPECT_NE(World().FindObject("ProbeMarker"), nullptr);
    EXPECT_FALSE(fader.IsLoading());
    EXPECT_TRUE(fader.image->IsEnabled()) << "still covering while it fades in";
    Step(0.5);
    EXPECT_FALSE(fader.image->IsEnabled());
    EXPECT_EQ(World().ActiveSceneName(), "Probe");
}

TEST_F(MenuScreenTest, TheGiftIsDueOpensForCoinsThenWaitsItsPeriod) {
    Step(1.1); // the first check
    const eng::Ref<GiftController> giftButton = Gift();
    ASSERT_TRUE(giftButton);
    GiftController& gift = *giftButton;
    EXPECT_TRUE(gift.IsAvaiable());
    EXPECT_FALSE(gift.timerText->Owner().ActiveSelf());
    const int coinsBefore = GameData::Ins()->coin;
    // Read before opening, because the payout, the popup's text and the counter are all checked
    // against this amount.
    const int bonus = gift.CoinBonus();
    EXPECT_GE(bonus, 20);
    EXPECT_LT(bonus, 101);

    gift.OpenGift();
    EXPECT_EQ(GameData::Ins()->coin, coinsBefore + bonus);
    ASSERT_TRUE(Dialogs().IsShowing(Veilbox::DialogType::Reward));
    EXPECT_EQ(TextOf("Message"), std::to_string(bonus) + " Coins");
    EXPECT_EQ(TextOf("CoinCounterText"), CExtension::Padded(coinsBefore + bonus, 3));
    EXPECT_FALSE(gift.IsAvaiable());
    EXPECT_TRUE(gift.timerText->Owner().ActiveSelf());
    EXPECT_EQ(TextOf("GiftCountdown"), "04:00:00");

    gift.OpenGift(); // waiting: nothing
    EXPECT_EQ(GameData::Ins()->coin, coinsBefore + bonus);
    Step(2.0);
    EXPECT_FALSE(Dialogs().IsShowing()) << "the popup closed itself";
    // Two seconds of frames take the countdown from 04:00:00 to 03:59:58.
    EXPECT_EQ(TextOf("GiftCountdown"), "03:59:58");

    clock.Advance(4 * 3600.0);
    Launch(); // the menu again, with the period passed
    Step(1.1);
    // The button is looked up again: the earlier one went with the old menu.
    ASSERT_TRUE(Gift());
    EXPECT_TRUE(Gift()->IsAvaiable());
}

TEST_F(MenuScreenTest, AClockSetBackNeitherPaysEarlyNorFreezesTheGift) {
    Step(1.1);
    ASSERT_TRUE(Gift());
    Gift()->OpenGift();
    clock.Advance(3600.0);
    // One hour forward and 48 back leave the clock 47 hours before the opening. Plain subtraction
    // would then ask for 51 hours of waiting; the gift must still ask for 3.
    clock.Advance(-2 * 86400.0); // the device clock goes back two days

    Launch();
    Step(1.1);
    const eng::Ref<GiftController> giftButton = Gift();
    ASSERT_TRUE(giftButton);
    GiftController& gift = *giftButton;
    EXPECT_FALSE(gift.IsAvaiable());
    EXPECT_EQ(TextOf("GiftCountdown"), "03:00:00") << "the hour that passed still counts";
    // No frame runs between these checks, so the answer must come from the clock and not from the
    // countdown on screen. Ten seconds before the end the gift still waits.
    clock.Advance(3 * 3600.0 - 10.0);
    EXPECT_FALSE(gift.IsAvaiable());
    clock.Advance(10.0);
    EXPECT_TRUE(gift.IsAvaiable());
}

TEST_F(MenuScreenTest, SmallDialogsShowTheirTexts) {
    const std::vector<std::pair<Veilbox::DialogType, std::string>> cases{
        {Veilbox::DialogType::RateUs, "Rate Us"},
        {Veilbox::DialogType::OpenGift, "Free Gift"},
        {Veilbox::DialogType::OutOfCoin, "Not Enough Coins"},
        {Veilbox::DialogType::Message, "Message"},
    };
    for (const auto& [kind, title] : cases) {
        // Each dialog replaces the one before it, so the loop needs no closing in between.
        Dialogs().Show(kind, Veilbox::ShowType::REPLACE_CURRENT);
        Step(0.05);
        ASSERT_TRUE(Dialogs().IsShowing(kind)) << title;
        EXPECT_EQ(Dialogs().current->title->text, title);
    }
}

} // namespace
} // namespace Torvik::Aeloria
