#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// Builds the gameplay scene: the run's managers, the camera rig with its areas, and the HUD.
class GameplaySceneBuilder {
public:
    static void Build(eng::World& world, AppContext& context);
};

} // namespace Torvik::Aeloria
