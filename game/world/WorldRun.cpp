#include "game/world/WorldRun.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria {

int WorldRun::LevelMultiplier() {
    const GameData* data = GameData::Ins();
    return data ? data->curLevelId + 1 : 1;
}

} // namespace Torvik::Aeloria
