/*
 * The session override wins; otherwise the save data decides, and without it motion stays.
 */
#include "game/data/ReducedMotion.h"

#include "game/data/GameData.h"

namespace Torvik::Aeloria {

bool ReducedMotion::IsOn() {
    if (s_forced) {
        return true;
    }
    const GameData* data = GameData::Ins();
    return data && data->reducedMotion;
}

} // namespace Torvik::Aeloria
