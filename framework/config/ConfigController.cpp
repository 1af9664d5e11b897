/*
 * Registers the configuration owner first, then creates the advertising controller from its
 * template. Calling CreateAdsController again keeps a living controller but runs its Init once
 * more.
 */
#include "framework/config/ConfigController.h"

#include "engine/core/World.h"

namespace Torvik {

void ConfigController::Awake() {
    Singleton::Awake();
    CreateAdsController();
}

void ConfigController::CreateAdsController() {
    if (!m_adsController && config.adsController) {
        eng::GameObject& created = GetWorld().Instantiate(*config.adsController);
        m_adsController = created.GetComponent<AdsController>();
    }
    if (AdsController* controller = m_adsController.Get()) {
        controller->Init();
    }
}

void ConfigController::ShowRewardAdsTest() {
    if (AdsController* controller = m_adsController.Get()) {
        controller->ShowRewardedVideo();
    }
}

} // namespace Torvik
