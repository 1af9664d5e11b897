#pragma once

#include "framework/config/Ads.h"

#include <string>

namespace Torvik {

/// The second ad network's game id and placement ids; the placement defaults are the network's
/// standard Android placement names.
struct SecondAdsConfig : Ads {
    bool isTestMode = false;
    std::string gameId;
    std::string interstitialAdId = "Interstitial_Android";
    std::string rewardedAdId = "Rewarded_Android";
    std::string bannerAdId = "Banner_Android";

    /// Every setting with its settings key, in order.
    template <class Visitor> void VisitFields(Visitor& v) {
        v("isTestMode", isTestMode);
        v("gameId", gameId);
        v("interstitialAdId", interstitialAdId);
        v("rewardedAdId", rewardedAdId);
        v("bannerAdId", bannerAdId);
    }
};

} // namespace Torvik
