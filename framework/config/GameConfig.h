#pragma once

#include "engine/core/Template.h"
#include "framework/config/AdmobConfig.h"
#include "framework/config/SecondAdsConfig.h"

#include <string>

namespace Torvik {

/// The game's configuration record, read from content/config/game.json.
struct GameConfig {
    bool isOnMobile = true;                         ///< false lets the keyboard's horizontal axis steer
    int minGiftCoins = 10;                          ///< smallest gift amount, inclusive
    int maxGiftCoins = 51;                          ///< gift amount bound, exclusive
    std::string androidPackageId;                   ///< the application's store package id
    std::string storePagePrefix;                    ///< the store page address the package id is appended to
    std::string supportEmail;                       ///< where the contact mail goes
    std::string adsControllerKey = "AdsController"; ///< which advertising controller to create
    eng::TemplatePtr adsController;                 ///< its template, made from `adsControllerKey`
    int showRate = 0;                               ///< pacing threshold of `AdsController::CanShowInterAds`
    std::string serverUrl;                          ///< the score server's base URL; empty: none
    AdmobConfig admob;
    SecondAdsConfig secondAds;

    /// A gift amount drawn uniformly from [minGiftCoins, maxGiftCoins) with the world's random
    /// source.
    int GiftCoin() const;
    /// The store page of the game: `storePagePrefix` followed by the percent-encoded package id.
    std::string StorePageUrl() const;
};

} // namespace Torvik
