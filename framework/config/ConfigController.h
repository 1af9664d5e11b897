#pragma once

#include "engine/core/Ref.h"
#include "framework/Singleton.h"
#include "framework/config/AdsController.h"
#include "framework/config/GameConfig.h"

#include <string>

namespace Torvik {

/// Owns the game configuration and creates the advertising controller; persists across scene
/// loads. Set `config` before the object wakes (scene build).
class ConfigController : public Singleton<ConfigController> {
public:
    GameConfig config;

    /// The created advertising controller, or null when there is none (or it is gone).
    AdsController* GetAdsController() const { return m_adsController.Get(); }
    void SetAdsController(AdsController* controller) { m_adsController = controller; }

    /// Creates the advertising controller from `config.adsController` at the origin when there
    /// is none alive, then calls its `Init`. Without a template nothing is created.
    void CreateAdsController();
    /// Shows a rewarded video through the advertising controller, when it is alive.
    void ShowRewardAdsTest();
    /// Remote configuration is not used: does nothing.
    void GetConfig() {}
    /// Remote configuration is not used: does nothing.
    void ApplyConfig(const std::string& data) { (void)data; }
    /// The preference key a remote configuration would use; nothing reads it.
    static std::string KeyPref() { return "game_config"; }

protected:
    void Awake() override;

private:
    eng::Ref<AdsController> m_adsController;
};

} // namespace Torvik
