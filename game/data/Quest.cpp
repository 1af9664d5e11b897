/*
 * Answers whether a quest is completed or claimed and how far it is by looking up the save record
 * of the id the caller passes, as a Quest does not store its own index; without GameData or a
 * record the answers are false and 0.
 */
#include "game/data/Quest.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria {

bool Quest::IsCompleted(int id) const {
    GameData* data = GameData::Ins();
    const QuestData* record = data ? data->GetQuestData(id) : nullptr;
    return record && record->amount >= amountRequired;
}

bool Quest::IsClaimed(int id) const {
    GameData* data = GameData::Ins();
    const QuestData* record = data ? data->GetQuestData(id) : nullptr;
    return record && record->isClaimed;
}

int Quest::Progress(int id) const {
    GameData* data = GameData::Ins();
    const QuestData* record = data ? data->GetQuestData(id) : nullptr;
    return record ? record->amount : 0;
}

} // namespace Torvik::Aeloria
