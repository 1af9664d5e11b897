#pragma once

#include "engine/core/Event.h"
#include "framework/Singleton.h"
#include "game/data/Quest.h"

#include <vector>

namespace Torvik::Aeloria {

/// The configured quests and the progress reports of game events; persists across scene loads.
/// Progress lives in the `QuestData` records of the save data.
class QuestManager : public Singleton<QuestManager> {
public:
    /// The configured quests; a quest's index is its id.
    std::vector<Quest> quests;

    /// Raised after a progress report for a kind that has configured quests; the main menu
    /// listens to it to make its quest button blink.
    eng::Event<> onProgressReported;

    /// The boot step: brings the quest records up to the configured list, then saves.
    void Init();
    /// The ids of every configured quest of kind `type`, ascending.
    std::vector<int> GetQuestIds(QuestType type) const;
    /// Reports progress to every quest of kind `type`: adds `amount` when `incremental`,
    /// otherwise raises the amount to `amount` (it never decreases). Completed and claimed
    /// quests keep counting. Does not save.
    void UpdateQuests(QuestType type, int amount, bool incremental = true);
    /// At least one quest is completed and not yet claimed.
    bool HasQuestCompleted() const;
};

} // namespace Torvik::Aeloria
