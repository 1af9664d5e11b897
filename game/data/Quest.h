#pragma once

#include "game/GameEnums.h"

namespace Torvik::Aeloria {

/// One configured quest (content/config/quests.json). Its index in the quest list is its id,
/// which selects its `QuestData` record.
struct Quest {
    QuestType type = QuestType::LevelUnlock;
    int amountRequired = 1; ///< the goal
    int bonus = 0;          ///< coins paid when it is claimed

    /// The record of quest `id` exists and its amount has reached `amountRequired`.
    bool IsCompleted(int id) const;
    /// The record of quest `id` exists and the reward has been taken.
    bool IsClaimed(int id) const;
    /// The progress counter of quest `id`; 0 without a record.
    int Progress(int id) const;
};

} // namespace Torvik::Aeloria
