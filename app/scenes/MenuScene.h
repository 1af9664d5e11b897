#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// The scene the application starts in: the persisting managers, the camera, the menu screen and
/// its boot.
class MenuScene {
public:
    static void Build(eng::World& world, AppContext& context);
};

/// The scene of one run.
class GameplayScene {
public:
    static void Build(eng::World& world, AppContext& context);
};

/// Registers both scenes with the world.
void RegisterScenes(eng::World& world, AppContext& context);

} // namespace Torvik::Aeloria
