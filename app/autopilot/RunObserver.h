#pragma once

#include "app/autopilot/AutopilotBrain.h"

#include <optional>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

class GameManager;

/// Reads what the autopilot needs from the running scene: the character, the platforms it can
/// land on (broken ones are skipped) and the hazards standing on them.
class RunObserver {
public:
    /// Nothing while the run has no living character.
    static std::optional<AutopilotView> Look(const eng::World& world, const GameManager& run);
};

} // namespace Torvik::Aeloria
