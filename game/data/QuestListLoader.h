#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "game/data/Quest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Reads the quest list (content/config/quests.json).
class QuestListLoader {
public:
    static constexpr const char* kFile = "config/quests.json";

    /// Fills `quests` from the file under `contentFolder`. Refused with one line naming the file,
    /// the quest and the reason; `quests` is left unchanged then.
    [[nodiscard]] static eng::Check Load(const std::filesystem::path& contentFolder,
                                         std::vector<Quest>& quests);
    /// The same from a parsed document; `shownName` names it in messages.
    [[nodiscard]] static eng::Check Read(const eng::Json& document, const std::string& shownName,
                                         std::vector<Quest>& quests);
};

} // namespace Torvik::Aeloria
