#pragma once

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

    /// Reads all three files under `contentFolder`. Returns an empty string, or the first
    /// problem as one line naming the file, the entry and the reason; start-up stops then.
    std::string Load(const std::filesystem::path& contentFolder);
};

} // namespace Torvik::Aeloria
