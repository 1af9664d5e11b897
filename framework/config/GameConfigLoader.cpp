/*
 * Fills a configuration record in three stages: read the settings into a copy, check the rules
 * that a single typed read cannot express, then build the advertising template and replace the
 * caller's record. One reader carries the first error through the reading and checking, so the
 * reads need no tests between them. On failure the caller's record stays as it was.
 */
#include "framework/config/GameConfigLoader.h"

#include "engine/net/ServerUrl.h"
#include "framework/config/AdsControllerFactory.h"
#include "framework/config/ConfigReader.h"

#include <limits>

namespace Torvik {
namespace {

constexpr int kMaxCoins = 1'000'000;

/// Reads every setting of an ad network's record that the file holds; absent ones keep their
/// defaults.
struct AdSettingReader {
    // The member's type picks the overload, so one visitor serves records that mix strings and
    // flags.
    ConfigReader& reader;
    void operator()(const char* key, std::string& value) { reader.OptionalString(key, value); }
    void operator()(const char* key, bool& value) { reader.OptionalBool(key, value); }
};

template <class Record> void ReadAdSettings(ConfigReader& parent, const char* key, Record& record) {
    if (const eng::Json* section = parent.OptionalObject(key)) {
        ConfigReader reader(*section, parent.Where() + ": " + key);
        AdSettingReader visitor{reader};
        record.VisitFields(visitor);
        // The section's reader ends with this block, so its error would be lost if the parent did
        // not take it.
        parent.TakeErrorFrom(reader);
    }
}

} // namespace

eng::Check GameConfigLoader::Load(const std::filesystem::path& contentFolder, GameConfig& config) {
    const eng::Result<eng::Json> document = ConfigReader::ReadFile(contentFolder / kFile, kFile);
    return document ? Read(*document, kFile, config) : document.TakeError();
}

eng::Check GameConfigLoader::Read(const eng::Json& document, const std::string& shownName,
                                  GameConfig& config) {
    ConfigReader reader(document, shownName);
    // Starting from the caller's values is what lets absent optional keys keep their defaults.
    GameConfig loaded = config;
    loaded.isOnMobile = reader.Bool("isOnMobile");
    loaded.minGiftCoins = reader.Int("minGiftCoins", 0, kMaxCoins);
    loaded.maxGiftCoins = reader.Int("maxGiftCoins", 1, kMaxCoins);
    loaded.androidPackageId = reader.String("androidPackageId");
    loaded.storePagePrefix = reader.String("storePagePrefix");
    loaded.supportEmail = reader.String("supportEmail");
    loaded.adsControllerKey = reader.String("adsController");
    loaded.showRate = reader.Int("showRate", 0, std::numeric_limits<int>::max());
    reader.OptionalString("serverUrl", loaded.serverUrl);
    ReadAdSettings(reader, "admob", loaded.admob);
    ReadAdSettings(reader, "secondAds", loaded.secondAds);
    // The bounds 10 and 11 always give 10, while 10 and 10 would leave nothing to draw. Like the
    // checks below, this is skipped after an error, when values may be neutral ones.
    if (reader.Ok() && loaded.minGiftCoins >= loaded.maxGiftCoins) {
        reader.Fail("\"maxGiftCoins\" should be above \"minGiftCoins\" (the bound is exclusive)");
    }
    if (reader.Ok() && loaded.supportEmail.find('@') == std::string::npos) {
        reader.Fail("\"supportEmail\" should be a mail address");
    }
    if (reader.Ok() && !AdsControllerFactory::IsKnown(loaded.adsControllerKey)) {
        reader.Fail("\"adsController\" should be AdsController, AdmobController or SecondAdsController");
    }
    if (reader.Ok() && !loaded.serverUrl.empty()) {
        if (const eng::Result<eng::ServerUrl> server = eng::ServerUrl::Check(loaded.serverUrl); !server) {
            reader.Fail("\"serverUrl\": " + server.Message() + "; leave it empty for no server");
        }
    }
    if (!reader.Ok()) {
        return reader.Outcome();
    }
    // Made only after the key is known to be valid, since an unknown one gives a null template,
    // and after `secondAds` is read, which the template may need.
    loaded.adsController = AdsControllerFactory::Make(loaded);
    config = std::move(loaded);
    return {};
}

} // namespace Torvik
