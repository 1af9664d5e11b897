#pragma once

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// Builds the gameplay scene: the run's managers, the camera rig with the areas that ride it
/// (the dead zone over the whole view, the spawn check near its top, the two corners at the play
/// area's side edges), and the HUD. The level's platforms, player and backdrop come from the run
/// itself when it first runs.
class GameplaySceneBuilder {
public:
    /// The dead zone reaches this far below the bottom edge of the tallest screen's view, so a
    /// character leaves it only once it is out of sight on every phone, and this far above that
    /// view's top, so platforms placed ahead are inside it once the view reaches them.
    static constexpr float kDeadZoneBelow = 1.0f;
    static constexpr float kDeadZoneAbove = 12.0f;
    /// The spawn check reaches from the view's bottom edge to this far above the tallest screen's
    /// top edge. A platform placed inside it asks for the next at once, so the chain always reaches
    /// past it, and a platform and what stands on it (an enemy is about a unit tall) appear out of
    /// sight on every phone.
    static constexpr float kSpawnAhead = 1.5f;
    /// The corners: strips this wide centred on the view's side edges, as high as the dead zone.
    static constexpr float kCornerWidth = 0.4f;
    /// The camera keeps this far above the player it follows, and catches up at this rate.
    static constexpr float kFollowHeight = 2.0f;
    static constexpr float kFollowSmoothing = 5.0f;

    static void Build(eng::World& world, AppContext& context);
};

} // namespace Torvik::Aeloria
