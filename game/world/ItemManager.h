#pragma once

#include "framework/RandomStream.h"
#include "framework/Singleton.h"
#include "game/world/SpawnItem.h"

#include <string>
#include <vector>

namespace eng {
class Random;
}

namespace Torvik::Aeloria {

/// The item table shared by all levels. Persists across scene loads; set `items` while its
/// object is being built.
class ItemManager : public Singleton<ItemManager> {
public:
    std::vector<SpawnItem> items;

    /// Draws an entry with the rate rule; null when the table is empty (no roll is taken then)
    /// or no entry is a candidate.
    const SpawnItem* spawnItem(eng::Random& random) const;
    /// One of the entries whose pool is in `pools`, picked uniformly; null when none is.
    const SpawnItem* spawnItemAmong(const std::vector<std::string>& pools, eng::Random& random) const;
    /// A draw with the rate rule among the entries whose pool is not in `pools`.
    const SpawnItem* spawnItemOutside(const std::vector<std::string>& pools, eng::Random& random) const;
    /// The same with the world's random source.
    const SpawnItem* spawnItem() const { return spawnItem(GetWorld().GetRandom(RandomStream::Layout)); }
};

} // namespace Torvik::Aeloria
