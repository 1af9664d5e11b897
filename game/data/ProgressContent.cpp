/*
 * Loads the quests, the roster and the game configuration in that order; the first failure is
 * returned at once, and the loaders after it do not run.
 */
#include "game/data/ProgressContent.h"

#include "framework/config/GameConfigLoader.h"
#include "game/data/QuestListLoader.h"
#include "game/data/RosterLoader.h"

namespace Torvik::Aeloria {

eng::Check ProgressContent::Load(const std::filesystem::path& contentFolder) {
    if (eng::Check read = QuestListLoader::Load(contentFolder, quests); !read) {
        return read;
    }
    if (eng::Check read = RosterLoader::Load(contentFolder, players); !read) {
        return read;
    }
    return GameConfigLoader::Load(contentFolder, config);
}

} // namespace Torvik::Aeloria
