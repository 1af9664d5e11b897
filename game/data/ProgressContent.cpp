/*
 * Fills the quests, then the roster, then the game configuration, and stops at the first error;
 * lists loaded before the failing file stay filled, so a failed load leaves a mix.
 */
#include "game/data/ProgressContent.h"

#include "framework/config/GameConfigLoader.h"
#include "game/data/QuestListLoader.h"
#include "game/data/RosterLoader.h"

namespace Torvik::Aeloria {

std::string ProgressContent::Load(const std::filesystem::path& contentFolder) {
    if (std::string error = QuestListLoader::Load(contentFolder, quests); !error.empty()) {
        return error;
    }
    if (std::string error = RosterLoader::Load(contentFolder, players); !error.empty()) {
        return error;
    }
    return GameConfigLoader::Load(contentFolder, config);
}

} // namespace Torvik::Aeloria
