#pragma once

#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "framework/config/RewardedVideoCallBack.h"

namespace Torvik {

/// The advertising facade the game calls at fixed moments; persists across scene loads. No ad
/// network is attached: every operation does nothing, the yes/no ones answer no, and any of them
/// may be called at any time, in any order. Subclasses attach a network.
class AdsController : public Singleton<AdsController> {
public:
    /// The callback component on this controller's own object, found when it is created.
    eng::Ref<RewardedVideoCallBack> rewardedCallback;

    virtual void Init() {}
    virtual void RequestBanner() {}
    /// `pos` 1 is the bottom of the screen.
    virtual void ShowBanner(int pos = 1) { (void)pos; }
    virtual void HideBanner() {}
    virtual void RequestInterstitial() {}
    virtual void RequestRewardedVideo() {}
    virtual bool IsRewardedVideoAvaiable() { return false; }
    virtual void ShowInterstitial() {}
    /// Shows an interstitial (a video one with `video`); answers whether one was shown.
    virtual bool ShowInterstitial(bool video) {
        (void)video;
        return false;
    }
    virtual void ShowRewardedVideo() {}
    virtual void AddRewardedCallback(RewardedVideoCallBack::RewardedCallback callback) { (void)callback; }
    virtual void RemoveRewardedCallback(RewardedVideoCallBack::RewardedCallback callback) { (void)callback; }

    /// Whether an interstitial may be shown now: no while the pacing counter is below the
    /// configuration's `showRate`, otherwise yes, and the counter starts again from 0. No when
    /// there is no configuration controller.
    bool CanShowInterAds();

protected:
    void Awake() override;

private:
    int m_pacingCounter = 0;
};

} // namespace Torvik
