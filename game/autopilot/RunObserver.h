#pragma once

#include "game/autopilot/AutopilotBrain.h"

namespace eng {
class World;
}

namespace Torvik::Aeloria {

class GameManager;

/// Reads what the autopilot needs from the running scene: the character, the platforms it can
/// land on (broken ones are skipped) and the hazards standing on them.
class RunObserver {
public:
    /// Fills `view` (its lists emptied first, their room kept) and returns true; false, with
    /// `view` left as it was, while the run has no living character.
    static bool Look(const eng::World& world, const GameManager& run, AutopilotView& view);
};

} // namespace Torvik::Aeloria
