/*
 * Picks entries of the shared item table, by the rate rule or uniformly within a set of pools. The
 * results point into `items`, so they hold only while the table stays unchanged.
 */
#include "game/world/ItemManager.h"

#include "game/RateRule.h"

#include <algorithm>

namespace Torvik::Aeloria {

const SpawnItem* ItemManager::spawnItem(eng::Random& random) const {
    if (items.empty()) {
        return nullptr;
    }
    return RateRule::Draw(
        items, [](const SpawnItem& entry) { return entry.spawnRate; }, random);
}

const SpawnItem* ItemManager::spawnItemAmong(const std::vector<std::string>& pools,
                                             eng::Random& random) const {
    std::vector<const SpawnItem*> among;
    for (const SpawnItem& entry : items) {
        if (std::find(pools.begin(), pools.end(), entry.itemPool) != pools.end()) {
            among.push_back(&entry);
        }
    }
    if (among.empty()) {
        return nullptr;
    }
    // `Range` leaves out its upper bound, so three matches give index 0, 1 or 2.
    return among[static_cast<std::size_t>(random.Range(0, static_cast<int>(among.size())))];
}

const SpawnItem* ItemManager::spawnItemOutside(const std::vector<std::string>& pools,
                                               eng::Random& random) const {
    std::vector<SpawnItem> outside;
    for (const SpawnItem& entry : items) {
        if (std::find(pools.begin(), pools.end(), entry.itemPool) == pools.end()) {
            outside.push_back(entry);
        }
    }
    const SpawnItem* picked = RateRule::Draw(
        outside, [](const SpawnItem& entry) { return entry.spawnRate; }, random);
    // The same entry of the table, not of the passing copy.
    for (const SpawnItem& entry : items) {
        // The pool key leads back to the table, because `picked` points into `outside`, which is
        // gone after the return. Where entries share a pool, the first one is returned.
        if (picked && entry.itemPool == picked->itemPool) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace Torvik::Aeloria
