/*
 * Checks how the game's settings get from JSON into a GameConfig: the shipped file must load,
 * absent ad ids must keep their defaults, and a bad entry must be refused with its exact message.
 * The tests of Read start from the shipped document and change one or two entries, so a refusal
 * can be traced to the change. An empty message stands for success throughout.
 */
#include "framework/config/GameConfigLoader.h"
#include "framework/config/ConfigReader.h"

#include <gtest/gtest.h>

namespace Torvik {
namespace {

// A failed read is reported here, yet the caller still gets a default document and goes on to its
// own checks.
eng::Json ShippedDocument() {
    eng::Result<eng::Json> document =
        ConfigReader::ReadFile(std::filesystem::path(AELORIA_CONTENT_DIR) / GameConfigLoader::kFile, "game");
    EXPECT_EQ(document.Message(), "");
    return std::move(document).ValueOr({});
}

TEST(GameConfigLoader, TheShippedFileLoadsWithItsSettings) {
    GameConfig config;
    ASSERT_EQ(GameConfigLoader::Load(AELORIA_CONTENT_DIR, config).Message(), "");
    EXPECT_LT(config.minGiftCoins, config.maxGiftCoins);
    EXPECT_NE(config.supportEmail.find('@'), std::string::npos);
    EXPECT_FALSE(config.storePagePrefix.empty());
    EXPECT_FALSE(config.androidPackageId.empty());
    EXPECT_FALSE(config.admob.androidBanner.empty());
    EXPECT_TRUE(config.adsController);
}

TEST(GameConfigLoader, AbsentAdIdsKeepTheirDefaults) {
    eng::Json document = ShippedDocument();
    // The whole object is replaced, so androidBanner is its one entry and iosBanner has to come
    // from AdmobConfig's default.
    document["admob"] = eng::Json::object({{"androidBanner", "banner-1"}});
    document.erase("secondAds");
    GameConfig config;
    ASSERT_EQ(GameConfigLoader::Read(document, "config/game.json", config).Message(), "");
    EXPECT_EQ(config.admob.androidBanner, "banner-1");
    EXPECT_EQ(config.admob.iosBanner, AdmobConfig{}.iosBanner);
    EXPECT_EQ(config.secondAds.rewardedAdId, "Rewarded_Android");
}

TEST(GameConfigLoader, ABadSettingIsRefusedWithTheFileTheEntryAndTheReason) {
    struct Case {
        const char* key;
        eng::Json value; // null removes the key
        const char* message;
    };
    // The maxGiftCoins row leans on the shipped content: 20 is refused only while the shipped
    // minGiftCoins is 20 or more.
    const Case cases[] = {
        {"showRate", nullptr, R"(config/game.json: "showRate" is missing)"},
        {"isOnMobile", 1, R"(config/game.json: "isOnMobile" should be true or false)"},
        {"maxGiftCoins", 20,
         R"(config/game.json: "maxGiftCoins" should be above "minGiftCoins" (the bound is exclusive))"},
        {"supportEmail", "nobody", R"(config/game.json: "supportEmail" should be a mail address)"},
        {"adsController", "Banners",
         R"(config/game.json: "adsController" should be AdsController, AdmobController or SecondAdsController)"},
        {"secondAds", eng::Json::object({{"isTestMode", "yes"}}),
         R"(config/game.json: secondAds: "isTestMode" should be true or false)"},
        {"admob", eng::Json::array(), R"(config/game.json: "admob" should be an object)"},
    };
    for (const Case& c : cases) {
        eng::Json document = ShippedDocument();
        if (c.value.is_null()) {
            document.erase(c.key);
        } else {
            document[c.key] = c.value;
        }
        GameConfig config;
        // Set before the read, so a loader that stored entries one by one before it met the bad
        // one could be caught here.
        config.showRate = 77;
        EXPECT_EQ(GameConfigLoader::Read(document, "config/game.json", config).Message(), c.message) << c.key;
        EXPECT_EQ(config.showRate, 77) << "left unchanged";
    }
}

TEST(GameConfigLoader, AFileThatIsNotJsonIsNamed) {
    GameConfig config;
    // The second argument, not the path on disk, is the name the message starts with.
    EXPECT_EQ(ConfigReader::ReadFile(std::filesystem::path(AELORIA_CONTENT_DIR) / "config" / "missing.json",
                                     "config/missing.json")
                  .Message(),
              "config/missing.json: the file is missing");
}

} // namespace
} // namespace Torvik
