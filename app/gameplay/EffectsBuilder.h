#pragma once

namespace eng {
class World;
}

namespace Torvik::Aeloria {

/// The run's effects (`WorldEffects`): the particles' pictures and the "+N" labels, on a canvas of
/// their own under the HUD, so the labels show over every world picture (the clouds too) and
/// under the counters and dialogs.
class EffectsBuilder {
public:
    /// The labels' canvas order: above the world, below the HUD's.
    static constexpr int kPopCanvasOrder = 5;
    /// Labels that can show at once.
    static constexpr int kPopCount = 8;

    static void Build(eng::World& world);
};

} // namespace Torvik::Aeloria
