/*
 * Picks the bonus multiplier from the registered run, else from GameData: curLevelId 2 gives 3.
 */
#include "game/world/WorldRun.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria {

int WorldRun::LevelMultiplier() {
    if (s_current) {
        return s_current->BonusMultiplier();
    }
    const GameData* data = GameData::Ins();
    return data ? data->curLevelId + 1 : 1;
}

} // namespace Torvik::Aeloria
