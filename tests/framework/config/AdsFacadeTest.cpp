/*
 * Exercises the advertising controllers, the contact mail link and the derived values of the game
 * configuration. Most tests fill a GameConfig, hand it to a ConfigController in a new world, and
 * then look at the ads controller that it created from the template in the configuration. The mail
 * tests check the built link as text, and one follows a click through to a replaced URL opener, so
 * nothing is really opened.
 */
#include "engine/core/World.h"
#include "engine/system/Url.h"
#include "framework/config/AdmobController.h"
#include "framework/config/AdsControllerFactory.h"
#include "framework/config/ConfigController.h"
#include "framework/config/ContactUs.h"
#include "framework/config/SecondAdsController.h"

#include <gtest/gtest.h>

namespace Torvik {
namespace {

/// Builds a configuration controller as the menu scene does: configured before it wakes.
ConfigController& MakeConfigController(eng::World& world, GameConfig config) {
    ConfigController* controller = nullptr;
    // The assignment has to happen inside Build. Components made there wake after the callback, so
    // the controller finds its configuration when it creates the ads controller.
    world.Build([&] {
        controller = &world.CreateObject("ConfigController").AddComponent<ConfigController>();
        controller->config = std::move(config);
    });
    // The world owns the controller, so the reference is good only as long as that world lives.
    return *controller;
}

GameConfig ConfigWith(const std::string& adsControllerKey, int showRate) {
    GameConfig config;
    config.adsControllerKey = adsControllerKey;
    config.showRate = showRate;
    config.secondAds.gameId = "4321";
    // Make comes last because it takes the configuration as filled so far, with the key that
    // selects the controller and the game id.
    config.adsController = AdsControllerFactory::Make(config);
    return config;
}

TEST(AdsFacade, TheConfigurationControllerCreatesTheConfiguredControllerOnce) {
    eng::World world;
    ConfigController& config = MakeConfigController(world, ConfigWith("SecondAdsController", 0));
    auto* ads = dynamic_cast<SecondAdsController*>(config.GetAdsController());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(AdsController::Ins(), ads);
    EXPECT_EQ(ads->config.gameId, "4321");
    EXPECT_TRUE(ads->rewardedCallback.IsAlive()) << "found on its own object";

    // A second request must neither replace the live controller nor put another one beside it.
    config.CreateAdsController();
    EXPECT_EQ(config.GetAdsController(), ads) << "a live controller is kept";
    EXPECT_EQ(world.FindComponents<AdsController>().size(), 1u);
}

TEST(AdsFacade, EveryOperationCanBeCalledAnyTimeAndTheYesNoOnesAnswerNo) {
    eng::World world;
    ConfigController& config = MakeConfigController(world, ConfigWith("AdmobController", 0));
    AdsController* ads = config.GetAdsController();
    ASSERT_NE(dynamic_cast<AdmobController*>(ads), nullptr);
    // Three rounds with a frame between them show that the calls depend on no order and no earlier
    // state: a banner is hidden before one was shown, and Init comes after the requests.
    for (int round = 0; round < 3; ++round) {
        ads->HideBanner();
        ads->ShowBanner();
        ads->ShowInterstitial();
        ads->ShowRewardedVideo();
        ads->RequestBanner();
        ads->RequestInterstitial();
        ads->RequestRewardedVideo();
        // The callback fails the test if it is ever called, so each later call also checks that no
        // reward is given.
        ads->AddRewardedCallback([] { FAIL() << "no reward is ever granted"; });
        ads->RemoveRewardedCallback({});
        ads->Init();
        config.ShowRewardAdsTest();
        EXPECT_FALSE(ads->IsRewardedVideoAvaiable());
        EXPECT_FALSE(ads->ShowInterstitial(true));
        world.RunFrame(0.016);
    }
    EXPECT_EQ(ConfigController::KeyPref(), "game_config");
}

TEST(AdsFacade, InterstitialPacingFollowsTheShowRate) {
    struct Case {
        int showRate;
        bool answer;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{5, false}}) {
        eng::World world;
        ConfigController& config = MakeConfigController(world, ConfigWith("AdsController", c.showRate));
        // Asked four times, the answer must stay the same, so asking doesn't use anything up.
        for (int ask = 0; ask < 4; ++ask) {
            EXPECT_EQ(config.GetAdsController()->CanShowInterAds(), c.answer) << "showRate " << c.showRate;
        }
    }
    eng::World world;
    // This world has no ConfigController, so the controller has no show rate to go by and must
    // answer no.
    AdsController& orphan = world.CreateObject("Ads").AddComponent<AdsController>();
    EXPECT_FALSE(orphan.CanShowInterAds()) << "no configuration, no ads";
}

TEST(AdsFacade, WithoutATemplateNothingIsCreated) {
    eng::World world;
    GameConfig config;
    // The default configuration carries no controller template, so there is nothing to create, and
    // the test call below has to cope with a null controller.
    ConfigController& controller = MakeConfigController(world, config);
    EXPECT_EQ(controller.GetAdsController(), nullptr);
    controller.ShowRewardAdsTest();
}

// --- Contact mail ------------------------------------------------------------------------------

TEST(ContactMail, ForVersionOnePointTwo) {
    // The version follows the subject text directly and appears again in the body. Spaces become
    // %20, colons %3A and line breaks %0D%0A, so the body's lines survive inside the link.
    EXPECT_EQ(ContactUs::BuildMailUrl("support@torvik.example", "Pixel 7", "1.2"),
              "mailto:support@torvik.example?subject=Hello%20Nimbara1.2"
              "&body=%0D%0ADevice%3APixel%207%0D%0ASystem%3A1.2%0D%0A");
}

TEST(ContactMail, NoTextInItCanChangeWhatIsOpened) {
    // Each argument carries characters that have a meaning in a link. Only the link's own may stay
    // unescaped: one '?', one '&', and the two '=' after subject and body. The '@' of the address
    // is kept as it is.
    const std::string url =
        ContactUs::BuildMailUrl("a@b.example?cc=x@evil.example&body=hi#", "me&subject=spam", "1.0\r\nBcc: x");
    EXPECT_EQ(url.find('#'), std::string::npos);
    EXPECT_EQ(std::count(url.begin(), url.end(), '?'), 1);
    EXPECT_EQ(std::count(url.begin(), url.end(), '&'), 1);
    EXPECT_EQ(std::count(url.begin(), url.end(), '='), 2);
    EXPECT_EQ(url.find_first_of(" \r\n"), std::string::npos);
    EXPECT_EQ(url.rfind("mailto:a@b.example%3Fcc%3Dx@evil.example%26body%3Dhi%23?subject=", 0), 0u) << url;
}

TEST(ContactMail, TheButtonOpensTheMailToTheConfiguredAddress) {
    std::vector<std::string> opened;
    // The opener is set for the whole program and holds `opened` by reference, so it is cleared at
    // the end, while the vector still exists.
    eng::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    {
        eng::World world;
        GameConfig config;
        config.supportEmail = "help@torvik.example";
        MakeConfigController(world, config);
        eng::Event<> click;
        bool oldListenerRan = false;
        click.AddListener([&] { oldListenerRan = true; });
        ContactUs& contact = world.CreateObject("Contact").AddComponent<ContactUs>();
        contact.contactUsBtn = [&click] { return &click; };
        // The first frame is when the behaviour binds itself to the click, replacing the listener
        // added above.
        world.RunFrame(0.016);

        click.Invoke();
        EXPECT_FALSE(oldListenerRan) << "the click has one listener after the first run";
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind("mailto:help@torvik.example?subject=Hello%20Nimbara", 0), 0u) << opened[0];

        // The event outlives the behaviour here, so a click after the destruction must not reach
        // the dead object.
        world.Destroy(contact.Owner());
        world.RunFrame(0.016);
        click.Invoke();
        EXPECT_EQ(opened.size(), 1u) << "a destroyed button behaviour does nothing";
    }
    eng::SetUrlOpener({});
}

TEST(GameConfigRecord, TheGiftIsDrawnInItsRangeAndTheStorePageIsEscaped) {
    eng::World world;
    GameConfig config;
    config.minGiftCoins = 20;
    config.maxGiftCoins = 23;
    std::set<int> seen;
    // The upper bound is exclusive, so 20 to 23 allows 20, 21 and 22. With 200 draws, missing one
    // of three values by chance is practically impossible.
    for (int i = 0; i < 200; ++i) {
        seen.insert(config.GiftCoin());
    }
    EXPECT_EQ(seen, (std::set<int>{20, 21, 22}));

    config.storePagePrefix = "https://play.google.com/store/apps/details?id=";
    config.androidPackageId = "com.torvik.aeloria&x=1";
    // The prefix goes in unchanged with its own '?' and '='; only the package id is escaped.
    EXPECT_EQ(config.StorePageUrl(),
              "https://play.google.com/store/apps/details?id=com.torvik.aeloria%26x%3D1");
}

} // namespace
} // namespace Torvik
