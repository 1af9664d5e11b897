#pragma once

#include "framework/config/AdsController.h"
#include "framework/config/SecondAdsConfig.h"

namespace Torvik {

/// The advertising controller for the second ad network; no network is attached yet.
class SecondAdsController : public AdsController {
public:
    SecondAdsConfig config;
};

} // namespace Torvik
