#pragma once

#include "framework/config/Ads.h"

#include <string>

namespace Torvik {

/// The first ad network's application ids and ad unit ids per platform. The defaults are the
/// network's published sample identifiers; content/config/game.json sets the real ones.
struct AdmobConfig : Ads {
    std::string androidAppId = "ca-app-pub-3940256099942544~3347511713";
    std::string iosAppId = "ca-app-pub-3940256099942544~1458002511";
    std::string androidOpenAd = "ca-app-pub-3940256099942544/9257395921";
    std::string iosOpendAd = "ca-app-pub-3940256099942544/5575463023";
    std::string androidInterstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string iosInterstitial = "ca-app-pub-3940256099942544/4411468910";
    std::string androidBanner = "ca-app-pub-3940256099942544/6300978111";
    std::string iosBanner = "ca-app-pub-3940256099942544/2934735716";
    std::string androidRewarded = "ca-app-pub-3940256099942544/5224354917";
    std::string iosRewarded = "ca-app-pub-3940256099942544/1712485313";
    std::string androidRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
    std::string iosRewardedInterstitial = "ca-app-pub-3940256099942544/6978759866";

    /// Every id with its settings key, in order.
    template <class Visitor> void VisitFields(Visitor& v) {
        v("androidAppId", androidAppId);
        v("iosAppId", iosAppId);
        v("androidOpenAd", androidOpenAd);
        v("iosOpendAd", iosOpendAd);
        v("androidInterstitial", androidInterstitial);
        v("iosInterstitial", iosInterstitial);
        v("androidBanner", androidBanner);
        v("iosBanner", iosBanner);
        v("androidRewarded", androidRewarded);
        v("iosRewarded", iosRewarded);
        v("androidRewardedInterstitial", androidRewardedInterstitial);
        v("iosRewardedInterstitial", iosRewardedInterstitial);
    }
};

} // namespace Torvik
