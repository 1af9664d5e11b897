/*
 * Looks up its callback component on waking, and reads showRate from the registered configuration
 * at each query, so a changed rate counts at once.
 */
#include "framework/config/AdsController.h"

#include "framework/config/ConfigController.h"

namespace Torvik {

void AdsController::Awake() {
    MakeSingleton(true);
    rewardedCallback = Owner().GetComponent<RewardedVideoCallBack>();
}

bool AdsController::CanShowInterAds() {
    const ConfigController* controller = ConfigController::Ins();
    if (!controller || m_pacingCounter < controller->config.showRate) {
        return false;
    }
    m_pacingCounter = 0;
    return true;
}

} // namespace Torvik
