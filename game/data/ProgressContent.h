#pragma once

#include "engine/core/Result.h"
#include "framework/config/GameConfig.h"
#include "game/data/PlayerShopItem.h"
#include "game/data/Quest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The configuration behind the progress managers: the quest list, the roster and the game
/// configuration, read from content/config/.
struct ProgressContent {
    std::vector<Quest> quests;
    std::vector<PlayerShopItem> players;
    GameConfig config;

    /// Reads all three files under `contentFolder`, or refuses them with the first problem as one
    /// line naming the file, the entry and the reason; start-up stops then.
    [[nodiscard]] eng::Check Load(const std::filesystem::path& contentFolder);
};

} // namespace Torvik::Aeloria
