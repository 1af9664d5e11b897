#include "game/world/ItemManager.h"

#include "game/run/RateRule.h"

namespace Torvik::Aeloria {

const SpawnItem* ItemManager::spawnItem(eng::Random& random) const {
    if (items.empty()) {
        return nullptr;
    }
    return RateRule::Draw(
        items, [](const SpawnItem& entry) { return entry.spawnRate; }, random);
}

} // namespace Torvik::Aeloria
