#pragma once

#include "game/GameEnums.h"

#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// One entry of the item table: something a platform may carry.
struct SpawnItem {
    /// Pool key of the item object (coin, bonus, trap, decoration).
    std::string itemPool;
    /// The platform sizes that may carry it.
    std::vector<PlatformSize> spawnOnSizes;
    /// 0 to 1: the entry is a candidate when a draw's roll is at most this.
    float spawnRate = 0.0f;
};

} // namespace Torvik::Aeloria
