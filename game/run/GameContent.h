#pragma once

#include "engine/core/Result.h"
#include "framework/pooling/PoolConfig.h"
#include "game/run/EndlessCurve.h"
#include "game/data/EndlessZones.h"
#include "game/run/LevelItem.h"
#include "game/world/SpawnItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Everything the game reads from its content folder at start: the pool configuration, the
/// item table and the level list with every level's definition.
struct GameContent {
    Cistern::PoolConfig pools;
    std::vector<SpawnItem> items;
    float threeStarRate = 0.0f;
    float twoStarRate = 0.0f;
    std::vector<LevelItem> levels;
    /// The endless climb's definition (levels/endless.json) and its curve.
    LevelItem endless;
    EndlessCurve endlessCurve;
    /// Its zones; none when the file gives none, and the climb keeps one look throughout.
    EndlessZones endlessZones;
};

/// Reads config/pools.json, config/items.json, levels/levels.json, every level file it lists and
/// levels/endless.json from `contentDir`. Every file is checked as a whole: missing files, invalid
/// JSON, wrong types, rates outside their authored ranges, numbers beyond `ContentBounds`, a level
/// list without a level, an endless curve or zone list whose heights do not rise from 0, and pool
/// keys that name no pool of category NONE. On the first fault, refuses it with a message naming
/// the file, the entry and the reason, and leaves `out` untouched, so the game never starts on half
/// a configuration.
[[nodiscard]] eng::Check LoadGameContent(const std::filesystem::path& contentDir,
                                         const Cistern::TemplateResolver& resolveTemplate, GameContent& out);

} // namespace Torvik::Aeloria
