/*
 * Picks platform pools by rate and applies the level's item swaps, without changing the level.
 */
#include "game/data/LevelDataSO.h"

#include "engine/core/World.h"
#include "framework/RandomStream.h"
#include "game/RateRule.h"

#include <cassert>

namespace Torvik::Aeloria {

std::string LevelDataSO::RandPlatformPool(eng::Random& random) const {
    const SpawnPlatform* picked = RateRule::Draw(
        platforms, [](const SpawnPlatform& entry) { return entry.rate; }, random);
    return picked ? picked->pool : std::string{};
}

std::string LevelDataSO::RandPlatformPool() const {
    eng::World* world = eng::World::Current();
    assert(world && "platforms are drawn inside a running world");
    // The assertion vanishes in builds with `NDEBUG`, so the null case is still handled here.
    return world ? RandPlatformPool(world->GetRandom(RandomStream::Layout)) : std::string{};
}

// The first matching swap wins and its result is not swapped again. Without a match the result
// refers to the argument, so `key` must outlive it.
const std::string& LevelDataSO::ItemInPlaceOf(const std::string& key) const {
    for (const ItemSwap& swap : itemSwaps) {
        if (swap.item == key) {
            return swap.becomes;
        }
    }
    return key;
}

} // namespace Torvik::Aeloria
