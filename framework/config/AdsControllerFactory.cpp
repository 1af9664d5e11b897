/*
 * Turns the configured key into an object template, whose builder creates the object when the
 * template is instantiated. IsKnown and Make each list the accepted names, so a new controller has
 * to be added to both.
 */
#include "framework/config/AdsControllerFactory.h"

#include "engine/core/World.h"
#include "framework/config/AdmobController.h"
#include "framework/config/GameConfig.h"
#include "framework/config/SecondAdsController.h"

namespace Torvik {
namespace {

template <class Controller> eng::TemplatePtr MakeControllerTemplate(const std::string& key) {
    return eng::MakeTemplate(key, [key](eng::World& world) -> eng::GameObject& {
        eng::GameObject& object = world.CreateObject(key);
        // Added ahead of the controller because AdsController::Awake looks for it on the same
        // object.
        object.AddComponent<RewardedVideoCallBack>();
        object.AddComponent<Controller>();
        return object;
    });
}

} // namespace

bool AdsControllerFactory::IsKnown(const std::string& key) {
    return key == "AdsController" || key == "AdmobController" || key == "SecondAdsController";
}

eng::TemplatePtr AdsControllerFactory::Make(const GameConfig& config) {
    const std::string& key = config.adsControllerKey;
    if (key == "AdsController") {
        return MakeControllerTemplate<AdsController>(key);
    }
    if (key == "AdmobController") {
        return MakeControllerTemplate<AdmobController>(key);
    }
    if (key == "SecondAdsController") {
        eng::TemplatePtr made = MakeControllerTemplate<SecondAdsController>(key);
        // The settings are copied into the modifier, so the template does not need the GameConfig
        // to stay alive.
        made->AddModifier([settings = config.secondAds](eng::GameObject& root) {
            if (auto* controller = root.GetComponent<SecondAdsController>()) {
                controller->config = settings;
            }
        });
        return made;
    }
    return nullptr;
}

} // namespace Torvik
