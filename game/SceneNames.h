/*
 * Gives a scene's name as an owned string, empty for an unknown value.
 */
#pragma once

#include "game/GameEnums.h"

#include <string>

namespace Torvik::Aeloria {

inline std::string SceneName(GameScene scene) {
    return std::string(ToString(scene));
}

} // namespace Torvik::Aeloria
