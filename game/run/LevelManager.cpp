/*
 * Resolves which level entry a run plays and fits the saved level records to the list. The
 * returned pointers refer to this manager's own fields, so resizing `levels` can leave them
 * dangling.
 */
#include "game/run/LevelManager.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria {

const LevelItem* LevelManager::curLevelItem() const {
    const GameData* data = GameData::Ins();
    if (!data) {
        return nullptr;
    }
    const int id = data->curLevelId;
    // With 10 levels, ids 0 to 9 pass; -1 or 10 gives null.
    return id >= 0 && id < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(id)] : nullptr;
}

const LevelItem* LevelManager::PlayedItem() const {
    return endlessChosen && endless.dataSO ? &endless : curLevelItem();
}

void LevelManager::Init() {
    GameData* data = GameData::Ins();
    if (!data || levels.empty()) {
        return;
    }
    LevelData locked;
    data->PrepareRecords(
        data->levelDatas, static_cast<int>(levels.size()),
        [](int i) {
            LevelData fresh;
            fresh.isUnlocked = i == 0;
            return fresh;
        },
        locked, "level");
}

} // namespace Torvik::Aeloria
