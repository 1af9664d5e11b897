#pragma once

#include "game/data/RepeatingAction.h"

namespace Torvik::Aeloria {

/// The rate reminder: when its period has passed it stores the moment and raises
/// `onActionReached`, whose listeners the scene configures.
class UserRateController : public RepeatingAction {
public:
    /// Kept for scene bindings; does nothing.
    void ShowRateDialog() {}
};

} // namespace Torvik::Aeloria
