#pragma once

#include "game/data/EndlessZones.h"
#include "game/data/SpawnPlatform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Random;
}

namespace Torvik::Aeloria {

/// One level's definition, read from content/levels/ at start and read-only afterwards.
/// Every string here is a pool key.
struct LevelDataSO {
    /// The score goal; stars are fractions of it.
    int scoreRequired = 0;
    /// The backdrop object placed at the world origin.
    std::string map;
    /// The platform placed first, under the player.
    std::string firstPlatform;
    /// The platform kinds that may follow, each with a rate.
    std::vector<SpawnPlatform> platforms;
    /// The enemies that may appear on platforms.
    std::vector<std::string> enemyPools;
    /// 0 to 0.4: chance that a platform tries for an enemy instead of an item.
    float enemySpawnRate = 0.0f;
    /// The level's own layout, each optional (the gameplay scene's settings when absent): the
    /// smallest and largest vertical gap between consecutive platforms, units (given together),
    /// and the share of the platforms after the first that are small ones (0 to 1).
    std::optional<float> minYspawnPos;
    std::optional<float> maxYspawnPos;
    std::optional<float> smallPlatformShare;
    /// The seed of the level's layout (platforms, their kinds, items and enemies): part of the
    /// level, so that every try is the same climb. Chosen with the balance tool.
    std::uint32_t layoutSeed = 0;
    /// The endless climb's traps: with chance `trapSpawnRate` a platform's item is drawn among the
    /// item entries of `trapPools` alone, and otherwise among the other entries. Level files give
    /// neither, and their draws stay as they are.
    std::vector<std::string> trapPools;
    std::optional<float> trapSpawnRate;
    /// The endless zone's swaps of what stands on a platform; level files give none.
    std::vector<ItemSwap> itemSwaps;

    /// The pool placed on a platform for drawn pool `key`: `key` itself unless a swap names it
    /// (an empty result places nothing).
    const std::string& ItemInPlaceOf(const std::string& key) const;

    /// Draws the key of the next platform with the rate rule; empty when no entry is a candidate.
    std::string RandPlatformPool(eng::Random& random) const;
    /// The same with the running world's random source; empty when no world runs.
    std::string RandPlatformPool() const;
};

} // namespace Torvik::Aeloria
