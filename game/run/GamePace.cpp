/*
 * Converts the saved speed percentage into the world's pace factor.
 */
#include "game/run/GamePace.h"

#include "engine/core/World.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria {

void GamePace::OnFrameBegin(eng::World& world) {
    const GameData* data = GameData::Ins();
    // A `gameSpeed` of 50 gives 0.5; without save data, 1.0.
    world.SetWallPace(data ? static_cast<float>(data->gameSpeed) / 100.0f : 1.0f);
}

} // namespace Torvik::Aeloria
