#pragma once

#include "game/data/LevelDataSO.h"

#include <memory>

namespace Torvik::Aeloria {

/// One entry of the level list; its index is the level id.
struct LevelItem {
    /// The level's definition; null for an absent entry.
    std::shared_ptr<const LevelDataSO> dataSO;
};

} // namespace Torvik::Aeloria
