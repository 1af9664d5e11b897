#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// Builds the menu screen: its boot controller, `MainUI` and its canvas.
class MenuScreenBuilder {
public:
    static void Build(eng::World& world, AppContext& context);
};

} // namespace Torvik::Aeloria
