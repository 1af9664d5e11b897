#pragma once

#include <string>

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// A small scene that shows the engine draws: a camera, a few pictures (plain rectangles when the
/// art is missing), a text and a button. It stands in until the game's own scenes exist.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";
    /// Registers the scene on `world` under `kName`.
    static void Register(eng::World& world);
};

} // namespace Torvik::Aeloria
