/*
 * Links game events to the saved quest records through the quest's index, which is also its record
 * id. Init prepares the records, UpdateQuests then advances them, and HasQuestCompleted looks for
 * a reward still to be claimed. The counters live in GameData, so without it Init does nothing and
 * reports change no amounts.
 */
#include "game/data/QuestManager.h"

#include "engine/core/Math.h"
#include "game/data/GameData.h"

#include <algorithm>

namespace Torvik::Aeloria {

void QuestManager::Init() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    data->PrepareRecords(
        data->questDatas, static_cast<int>(quests.size()), [](int) { return QuestData{}; }, QuestData{},
        "quest");
}

std::vector<int> QuestManager::GetQuestIds(QuestType type) const {
    std::vector<int> ids;
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (quests[i].type == type) {
            ids.push_back(static_cast<int>(i));
        }
    }
    return ids;
}

void QuestManager::UpdateQuests(QuestType type, int amount, bool incremental) {
    // Called at every scored landing: walks the quests in place rather than listing them.
    const auto isOfType = [type](const Quest& quest) { return quest.type == type; };
    // With no quest of this kind the report ends here, so listeners are not called either.
    if (std::none_of(quests.begin(), quests.end(), isOfType)) {
        return;
    }
    if (GameData* data = GameData::Ins()) {
        for (std::size_t i = 0; i < quests.size(); ++i) {
            if (!isOfType(quests[i])) {
                continue;
            }
            // A quest without a record cannot progress; the boot gives every quest one.
            QuestData* record = data->GetQuestData(static_cast<int>(i));
            if (!record) {
                continue;
            }
            // With 7 recorded, a report of 5 gives 12 when incremental; otherwise the larger value
            // stays, 7.
            record->amount =
                incremental ? eng::SaturatingAdd(record->amount, amount) : std::max(record->amount, amount);
        }
    }
    // Raised once per report, however many quests matched, and even when no record changed.
    onProgressReported.Invoke();
}

bool QuestManager::HasQuestCompleted() const {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const int id = static_cast<int>(i);
        if (quests[i].IsCompleted(id) && !quests[i].IsClaimed(id)) {
            return true;
        }
    }
    return false;
}

} // namespace Torvik::Aeloria
