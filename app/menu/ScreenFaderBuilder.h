#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

struct AppContext;

/// Builds the screen fader's object (a persisting manager) and, in front of it, the cover that
/// asks for the phone to be turned upright.
class ScreenFaderBuilder {
public:
    static void Build(eng::World& world, AppContext& context);
};

} // namespace Torvik::Aeloria
