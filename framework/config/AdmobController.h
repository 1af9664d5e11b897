#pragma once

#include "framework/config/AdsController.h"

namespace Torvik {

/// The advertising controller for the first ad network; no network is attached yet.
class AdmobController : public AdsController {};

} // namespace Torvik
