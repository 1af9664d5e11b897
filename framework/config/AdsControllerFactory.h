#pragma once

#include "engine/core/Template.h"

#include <string>

namespace Torvik {

struct GameConfig;

/// Makes the object template of the advertising controller that the configuration names.
class AdsControllerFactory {
public:
    /// Whether `key` names a controller: "AdsController", "AdmobController" or "SecondAdsController".
    static bool IsKnown(const std::string& key);
    /// The template for `config.adsControllerKey`: an object with the callback component and the
    /// controller (the second network's controller gets `config.secondAds`). Null for an
    /// unknown key.
    static eng::TemplatePtr Make(const GameConfig& config);
};

} // namespace Torvik
