#include "game/run/LevelManager.h"

namespace Torvik::Aeloria {

const LevelItem* LevelManager::curLevelItem() const {
    if (!saveData) {
        return nullptr;
    }
    const int id = saveData->CurLevelId();
    return id >= 0 && id < static_cast<int>(levels.size()) ? &levels[static_cast<std::size_t>(id)] : nullptr;
}

void LevelManager::Init() {
    if (!saveData || levels.empty()) {
        return;
    }
    if (saveData->IsFirstTime()) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].dataSO) {
                saveData->StoreNewLevelData(static_cast<int>(i), i == 0);
            }
        }
    } else {
        saveData->GrowLevelDatas(static_cast<int>(levels.size()));
    }
    saveData->SaveData();
}

} // namespace Torvik::Aeloria
