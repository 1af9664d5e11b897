#pragma once

#include "engine/core/Json.h"
#include "game/data/Quest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Reads the quest list (content/config/quests.json).
class QuestListLoader {
public:
    static constexpr const char* kFile = "config/quests.json";

    /// Fills `quests` from the file under `contentFolder`. Returns an empty string, or one line
    /// naming the file, the quest and the reason; `quests` is left unchanged then.
    static std::string Load(const std::filesystem::path& contentFolder, std::vector<Quest>& quests);
    /// The same from a parsed document; `shownName` names it in messages.
    static std::string Read(const eng::Json& document, const std::string& shownName,
                            std::vector<Quest>& quests);
};

} // namespace Torvik::Aeloria
